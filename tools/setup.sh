#!/usr/bin/env bash
# Installs what building and testing need, if it is missing: a C++ compiler,
# CMake and Ninja; for the tests also GoogleTest, Google Benchmark, tmux (the
# end-to-end tests), pkg-config (the examples are built with it once),
# clang-format, clang-tidy and shellcheck (the format, tidy and shell
# checks), and
# for the DOS programs the compiler's 32-bit support, with DOSBox, Xvfb and
# xdotool to test them (and xterm, to play the pack in it as players do), and for the web page Emscripten (with acorn, which its
# optimiser needs), Chromium and the page's npm packages. `setup.sh run`
# installs only what the launcher and the games need, `setup.sh web` only what
# the page needs, `setup.sh windows` only what the Windows programs need (the
# MinGW-w64 cross compiler and Wine, which the tests also use), `setup.sh
# package` only what the Debian packages need (dpkg-shlibdeps, lintian, and
# debootstrap for trying them on a fresh Debian). Safe to run again: it
# installs nothing that is there already.
set -euo pipefail

# command or file that shows the package is there -> Debian package
declare -A needs=(
  [g++]=g++
  [cmake]=cmake
  [ninja]=ninja-build
)
if [[ ${1:-} == web || ${1:-} == "" ]]; then
  needs+=(
    [emcc]=emscripten
    [/usr/share/nodejs/acorn]=node-acorn
  )
fi
if [[ ${1:-} == "" ]]; then
  needs+=([chromium]=chromium)
fi
# The Windows programs: the MinGW-w64 cross compiler, and Wine to run them.
if [[ ${1:-} == windows || ${1:-} == "" ]]; then
  needs+=(
    [x86_64-w64-mingw32-g++-posix]=g++-mingw-w64-x86-64-posix
    [wine]=wine
    [/usr/lib/wine/wine64]=wine64
  )
fi
if [[ ${1:-} == package ]]; then
  needs+=(
    [dpkg-shlibdeps]=dpkg-dev
    [lintian]=lintian
    [debootstrap]=debootstrap
    [/usr/include/gtest/gtest.h]=libgtest-dev
  )
fi
if [[ ${1:-} != run && ${1:-} != web && ${1:-} != windows && ${1:-} != package ]]; then
  needs+=(
    [tmux]=tmux
    [pkg-config]=pkg-config
    [/usr/include/gtest/gtest.h]=libgtest-dev
    [/usr/include/gmock/gmock.h]=libgmock-dev
    [/usr/include/benchmark/benchmark.h]=libbenchmark-dev
    [/usr/include/x86_64-linux-gnu/gnu/stubs-32.h]=g++-multilib
    [dosbox]=dosbox
    [Xvfb]=xvfb
    [xdotool]=xdotool
    [xterm]=xterm
    [clang-format]=clang-format
    [run-clang-tidy-16]=clang-tidy-16
    [shellcheck]=shellcheck
    [/usr/sbin/sshd]=openssh-server
    [ssh]=openssh-client
    [/usr/share/terminfo/a/alacritty]=ncurses-term
  )
fi
# The benchmarks count instructions with callgrind: `setup.sh bench`.
if [[ ${1:-} == bench ]]; then
  needs+=([valgrind]=valgrind [callgrind_control]=valgrind)
fi

missing=()
for what in "${!needs[@]}"; do
  if [[ $what == /* ]]; then
    [[ -e $what ]] || missing+=("${needs[$what]}")
  else
    command -v "$what" >/dev/null 2>&1 || missing+=("${needs[$what]}")
  fi
done

# The page's npm packages (puppeteer-core for the tests, xterm.js for the bench), as
# package-lock.json pins them.
npm_packages() {
  [[ ${1:-} == run || ${1:-} == windows || ${1:-} == package ]] && return 0
  local root
  root=$(cd "$(dirname "$0")/.." && pwd)
  [[ -e $root/node_modules/.package-lock.json && $root/node_modules/.package-lock.json -nt $root/package-lock.json ]] &&
    return 0
  command -v npm >/dev/null 2>&1 || { echo "the web page needs npm (Debian: apt-get install npm)" >&2; return 1; }
  (cd "$root" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
}

if ((${#missing[@]} == 0)); then
  npm_packages "${1:-}"
  exit 0
fi

if [[ $(id -u) -eq 0 ]] && command -v apt-get >/dev/null 2>&1; then
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  npm_packages "${1:-}"
else
  echo "kombi needs these packages, which are not installed: ${missing[*]}" >&2
  echo "Install them (for example: sudo apt-get install ${missing[*]}) and try again." >&2
  exit 1
fi
