# shellcheck shell=bash
# What a test of the cross build's pack in a tmux pane starts with: Wine for
# the cross build, the end-to-end helpers for the pane (on kombi.exe), the
# wait for Wine's console to take the terminal, and no display for Wine.
# Sets cross_build and host_build.
# Usage: source pane_lib.sh CROSS_BUILD HOST_BUILD
cross_build=$(realpath "$1")
host_build=$(realpath "$2")
windows_tests=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=platform/windows/wine.sh
source "$windows_tests/../../platform/windows/wine.sh" "$cross_build"
set +e
# shellcheck source=tests/windows/console_taken.sh
source "$windows_tests/console_taken.sh"
# shellcheck source=tests/e2e/e2e_lib.sh
source "$windows_tests/../e2e/e2e_lib.sh" "$cross_build/pack/kombi.exe" "$host_build"
# The pane's shell keeps the Wine environment; Wine opens no window.
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
unset DISPLAY WAYLAND_DISPLAY
