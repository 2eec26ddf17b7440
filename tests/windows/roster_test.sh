#!/usr/bin/env bash
# examples/roster built on the cross build's installed package alone (its
# sources copied out, the toolchain file the package installs) becomes
# roster.exe, which runs under Wine in a tmux pane: each of the newer
# services it shows (the form, the list box, the check list, the radio list,
# the list after the gauge, the text view) cell by cell as the memory
# machine shows it after the same keys, and End ends it with 0.
# Usage: roster_test.sh CROSS_BUILD HOST_BUILD
cross_build=$(realpath "$1")
host_build=$(realpath "$2")
root=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=platform/windows/wine.sh
source "$root/platform/windows/wine.sh" "$cross_build"
set +e
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
unset DISPLAY WAYLAND_DISPLAY
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT

cmake --install "$cross_build" --prefix "$build/prefix" --component Unspecified >/dev/null
cp -r "$root/examples/roster" "$build/roster-source"
rm -rf "$build/roster-source/build"
cmake -S "$build/roster-source" -B "$build/roster" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$build/prefix/x86_64-w64-mingw32/share/kombi/toolchain-mingw.cmake" >/dev/null
cmake --build "$build/roster" >/dev/null
[[ -f $build/roster/roster.exe ]] || { echo "FAIL: no roster.exe"; exit 1; }
echo "ok: roster.exe built on the installed package"

# shellcheck source=tests/windows/console_taken.sh
source "$(dirname "$0")/console_taken.sh"
# shellcheck source=tests/e2e/e2e_lib.sh
source "$root/tests/e2e/e2e_lib.sh" "$build/roster/roster.exe" "$host_build"
trap 'cleanup; rm -rf "$build"' EXIT
cp "$KOMBI" "$PLAY/roster.exe"

# The screen to expect: roster's on the memory machine after the keys.
expect_memory_screen() {
    local lines r
    mapfile -t lines < <("$host_build/tests/windows_memory_screen" roster "$@")
    [ "${#lines[@]}" = 50 ] || fail "the memory machine's screen: ${#lines[@]} lines"
    for ((r = 1; r <= 25; r++)); do
        EXPECT_TEXT[r]=${lines[r - 1]}
        EXPECT_ATTR[r]=${lines[r + 24]}
    done
}

# Sends the keys, then waits until the pane shows the memory machine's
# screen after every key sent so far, or reports the difference.
pressed=()
step() {
    local what=$1 i
    shift
    ((${#} == 0)) || send "$@"
    pressed+=("$@")
    expect_memory_screen "${pressed[@]}"
    for ((i = 0; i < 100; i++)); do
        (check_screen "$what") | grep -q '^ok:' && break
        sleep 0.1
    done
    check_screen "$what"
}

open_pane 80 25
run_program "wine roster.exe"
wait_for_text 'Delete a name' 20 || fail "roster.exe shows no menu"
wait_for_console_taken "$(pane_flag pane_tty)" 5 || fail "the terminal stays in line mode"
step "the list and the menu"
step "the form" Enter K a i Tab 0 7 1
step "the list box" Enter Down Enter
# A lone Esc is told from the start of a sequence by the quiet after it:
# each goes in a step of its own.
step "the list box closed" Escape
step "the check list" Down Enter Space
step "the radio list" Enter Down Enter Down Space
step "the text view, after the gauge" Enter Down Enter Down Enter NPage
step "the text view closed" Escape
send Down Enter
wait_for_exit 15 || fail "End did not end roster.exe"
[ "$(exit_status)" = 0 ] && pass "roster.exe ends with 0" || fail "roster.exe ended with $(exit_status)"
finish
