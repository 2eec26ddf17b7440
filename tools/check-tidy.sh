#!/usr/bin/env bash
# The sources held to .clang-tidy's checks, as the host build compiles them
# (BUILD/compile_commands.json): the toolkit, the launcher, the games, the
# test kit and the machines the host builds, with the headers they include.
# The tests are left out: a test framework's macros count as tangle.
# clang-tidy 16 (Debian's clang-tidy-16): 14 cannot parse the literals of
# code page 437 text. Compiler warnings are the build's to give.
# Usage: tools/check-tidy.sh BUILD
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: tools/check-tidy.sh BUILD}
root=$PWD
# The host's own compilations only (not the 16-bit DOS build of the same
# files), one for each source.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jq --arg root "$root/" '[.[] | select((.command // (.arguments | join(" "))) | test(" -m16 ") | not)
  | select(.file | ltrimstr($root) | test("^(app|toolkit|games|testkit|platform)/"))] | unique_by(.file)' \
  "$build/compile_commands.json" >"$work/compile_commands.json"
mapfile -t sources < <(jq -r '.[].file' "$work/compile_commands.json")
report=$(run-clang-tidy-16 -quiet -extra-arg=-Wno-sign-conversion -j "$(nproc)" -p "$work" -header-filter="^$root/(include|app|toolkit|games|testkit|platform)/" \
  "${sources[@]}" 2>&1) || {
  grep -E 'warning:|error:' -A3 <<<"$report" | sed "s|$root/||"
  echo "clang-tidy: the sources above break .clang-tidy's checks"
  exit 1
}
echo "${#sources[@]} sources clean under .clang-tidy's checks"
