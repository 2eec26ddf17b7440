#!/usr/bin/env bash
# The CMake package of the cross build: installed into a temporary prefix,
# examples/hello built on it alone with the toolchain file installed there
# becomes hello.exe, which
# runs under Wine in a tmux pane, asks for a name and greets it.
# Usage: hello_test.sh CROSS_BUILD
set -euo pipefail
cross_build=$(realpath "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=platform/windows/wine.sh
source "$root/platform/windows/wine.sh" "$cross_build"
# shellcheck source=tests/windows/console_taken.sh
source "$root/tests/windows/console_taken.sh"
unset DISPLAY WAYLAND_DISPLAY
work=$(mktemp -d)
socket="kombi-windows-hello-$$"
cleanup() {
    tmux -L "$socket" kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# From the installed files alone: hello's sources copied out, the toolchain
# file the package installs, no build type (hello's own default, Release).
cmake --install "$cross_build" --prefix "$work/prefix" --component Unspecified >/dev/null
cp -r "$root/examples/hello" "$work/hello-source"
rm -rf "$work/hello-source/build"
cmake -S "$work/hello-source" -B "$work/hello" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$work/prefix/x86_64-w64-mingw32/share/kombi/toolchain-mingw.cmake" >/dev/null
cmake --build "$work/hello" >/dev/null
[[ -f $work/hello/hello.exe ]] || { echo "FAIL: no hello.exe"; exit 1; }
if grep -rlF "$root" "$work/hello/CMakeCache.txt" "$work/hello/build.ninja"; then
    echo "FAIL: hello's build names kombi's sources"
    exit 1
fi
grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$work/hello/CMakeCache.txt" || { echo "FAIL: not a Release build"; exit 1; }
echo "ok: hello.exe built on the installed package alone, $(stat -c %s "$work/hello/hello.exe") bytes"

tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 -c "$work/hello" \
    "wine hello.exe; echo \$? > '$work/status'; sleep 30"
wait_for() {  # text, seconds
    for _ in $(seq $(($2 * 20))); do
        tmux -L "$socket" capture-pane -p | grep -q -- "$1" && return 0
        sleep 0.05
    done
    return 1
}
wait_for "What is your name?" 15 || { echo "FAIL: hello.exe shows no question"; tmux -L "$socket" capture-pane -p; exit 1; }
pane_tty=$(tmux -L "$socket" display -p '#{pane_tty}')
wait_for_console_taken "$pane_tty" 5 || { echo "FAIL: the terminal stays in line mode"; stty -F "$pane_tty" -a; exit 1; }
tmux -L "$socket" send-keys Ute Enter
wait_for "Hello, Ute!" 5 || { echo "FAIL: no greeting"; tmux -L "$socket" capture-pane -p; exit 1; }
tmux -L "$socket" send-keys x
for _ in $(seq 100); do [[ -f $work/status ]] && break; sleep 0.05; done
[[ $(cat "$work/status" 2>/dev/null) == 0 ]] || { echo "FAIL: hello.exe ended with $(cat "$work/status" 2>/dev/null)"; exit 1; }
echo "ok: hello.exe asks, greets and ends with 0"
