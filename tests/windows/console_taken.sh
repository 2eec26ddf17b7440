# shellcheck shell=bash
# Wine's console takes the terminal out of its line mode only a moment after
# a program's first picture is out, and gives the line mode back when the
# program ends: keys sent in between are the terminal's own line, echoed by
# it and ended with a line feed in place of Enter. A test types only once
# the terminal is the program's (no line mode, no echo).
# Usage: wait_for_console_taken PANE_TTY SECONDS (E2E_PATIENCE times as long
# on a machine that needs it, as the end-to-end tests wait)
console_taken() {
    local flags
    flags=$(stty -F "$1" -a 2>/dev/null | tr -s ' ;' '\n')
    grep -qx -- -icanon <<<"$flags" && grep -qx -- -echo <<<"$flags"
}

wait_for_console_taken() {
    local deadline=$(($(date +%s%N) + $2 * ${E2E_PATIENCE:-4} * 1000000000))
    until console_taken "$1"; do
        (($(date +%s%N) < deadline)) || return 1
        sleep 0.05
    done
}
