#!/usr/bin/env bash
# The best list under Wine, in a tmux pane: VENDA played to its end keeps its
# result in %APPDATA%\kombi\venda.lst, and a new run of VENDA shows it from
# the harbour menu.
# Usage: best_list_test.sh CROSS_BUILD HOST_BUILD
# shellcheck source=tests/windows/pane_lib.sh
source "$(dirname "$0")/pane_lib.sh" "$1" "$2"

cp -r "$cross_build/pack/." "$PLAY/"
# Where Wine keeps %APPDATA% for the user: the list starts empty.
list=$(find "$WINEPREFIX/drive_c/users" -maxdepth 4 -type d -name Roaming | head -n 1)/kombi/venda.lst
rm -f "$list"

# VENDA from the shell: the welcome, a name, then the keys given.
start_venda() {
    open_pane 80 25
    run_program "env -C venda wine venda.exe"
    wait_for_text 'Willkommen im Kontor' 20 || return 1
    wait_for_console_taken "$(pane_flag pane_tty)" 5 || return 1
    send x
    wait_for_text 'Wie heißt du' 5 || return 1
    send "$1" Enter
    wait_for_text '<Ende>' 5
}

# No to another game, no to the way back: the program ends.
leave() {
    wait_for_text 'Noch ein Spiel' 5 || return 1
    send Right Enter
    wait_for_text 'Zurück zum Kombi-Pack' 5 || return 1
    send Right Enter
    wait_for_exit 10
}

start_venda Ute || fail "VENDA did not start"
send Up Enter
wait_for_text 'Das Spiel beenden' 5 && send Left Enter
wait_for_text 'Abrechnung' 5 && send Enter
wait_for_text ' 1\. Ute +800 Taler' 5 && pass "the list shows the result at the end" || fail "no entry at the end"
send Enter
leave || fail "VENDA did not end"
grep -q '^800 [0-9-]* Ute' "$list" && pass "venda.lst in %APPDATA%\\kombi keeps it" || fail "venda.lst: $(cat "$list" 2>&1)"

start_venda Vera || fail "VENDA did not start again"
send Down Down Down Enter
wait_for_text ' 1\. Ute +800 Taler' 5 && pass "a new run shows the list from the menu" ||
    fail "the list did not survive the restart"
send Enter Down Enter Left Enter Enter Enter
leave || fail "VENDA did not end the second time"
rm -f "$list"
finish
