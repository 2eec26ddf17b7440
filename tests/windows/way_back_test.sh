#!/usr/bin/env bash
# The way back from a game to kombi.exe under Wine, in a tmux pane: ten round
# trips from the launcher into the pack's VENDA and back, each ending at the
# title screen and the menu with the bar on its first item, with no more of
# the pack's programs running than at the start; then Esc ends the launcher
# with status 0 and the console as it was. Keys typed ahead go on to the
# program that reads the console next. And VENDA started from the shell,
# whose way back starts the launcher, ends with the launcher's status.
# Usage: way_back_test.sh CROSS_BUILD HOST_BUILD
# shellcheck source=tests/windows/pane_lib.sh
source "$(dirname "$0")/pane_lib.sh" "$1" "$2"

# The pack as it is shipped, and the probe of the console's modes.
cp -r "$cross_build/pack/." "$PLAY/"
cp "$cross_build/tests/console_state.exe" "$PLAY/"

# The pack's programs running in the pane's session: Wine gives a started
# program no Unix parent, but it stays in the session of the pane.
pack_programs() {
    local session
    session=$("${TMUX_CMD[@]}" display-message -p '#{pane_pid}')
    ps -o args= -s "$session" | grep -cE '(^|\\)(kombi|venda)\.exe( |$)'
}

# Polls until as many of them run as given, at most 3 seconds: a program
# that has ended may take a moment to leave the process table.
wait_for_pack_programs() {
    local deadline=$(($(date +%s%N) + 3000000000))
    while [ "$(date +%s%N)" -lt "$deadline" ]; do
        [ "$(pack_programs)" = "$1" ] && return 0
        sleep 0.05
    done
    return 1
}

wait_for_menu() {
    wait_for_bar 1 || wait_for_bar 1 || return 1
    pane_text | grep -q "DÜKAT 7000 und VENDA-Spiel" || return 1
    wait_for_console_taken "$(pane_flag pane_tty)" 5
}

# From VENDA's welcome: a key, a name, <Ende> and yes, the reckoning, no to
# another game and yes to the way back, each once its question shows.
play_venda_and_go_back() {
    wait_for_text 'Willkommen im Kontor' 10 || return 1
    wait_for_console_taken "$(pane_flag pane_tty)" 5 || return 1
    send x
    wait_for_text 'Wie heißt du' 5 || return 1
    send a Enter
    wait_for_text 'Händler: a' 5 || return 1
    send Up Enter
    wait_for_text 'Das Spiel beenden' 5 || return 1
    send Left Enter
    wait_for_text 'Abrechnung' 5 || return 1
    send Enter
    wait_for_text 'Bestenliste VENDA' 5 || return 1
    send Enter
    wait_for_text 'Noch ein Spiel' 5 || return 1
    send Right Enter
    wait_for_text 'Zurück zum Kombi-Pack' 5 || return 1
    send Enter
}

open_pane 80 25
run_program "wine console_state.exe kombi.exe"
wait_for_menu || fail "no menu at the start"
at_start=$(pack_programs)
[ "$at_start" = 1 ] && pass "one of the pack's programs at the start" ||
    fail "$at_start of the pack's programs at the start"
for ((trip = 1; trip <= 10; trip++)); do
    send Down Enter
    play_venda_and_go_back || { fail "trip $trip: VENDA did not get to the way back"; break; }
    wait_for_menu || { fail "trip $trip: no title screen and menu, bar on its first item"; break; }
    wait_for_pack_programs "$at_start" || { fail "trip $trip: $(pack_programs) of the pack's programs running"; break; }
done
[ "$trip" = 11 ] && pass "ten round trips, each back at the menu with $at_start program running"

# Keys typed ahead: those the launcher read before it started VENDA are
# VENDA's, those VENDA read before its way back the launcher's.
send Down Enter x a Enter
wait_for_text 'Händler: a' 10 && pass "keys typed ahead of VENDA's start reach VENDA" ||
    fail "keys typed ahead of VENDA's start did not reach it"
send Up Enter
wait_for_text 'Das Spiel beenden' 5 && send Left Enter
wait_for_text 'Abrechnung' 5 && send Enter
wait_for_text 'Bestenliste VENDA' 5 && send Enter
wait_for_text 'Noch ein Spiel' 5 && send Right Enter
wait_for_text 'Zurück zum Kombi-Pack' 5 && send Enter Down
wait_for_bar 2 && pane_text | grep -q "DÜKAT 7000 und VENDA-Spiel" &&
    pass "a key typed ahead of the way back reaches the launcher" ||
    fail "a key typed ahead of the way back did not reach the launcher"
send Escape
wait_for_exit 10 || fail "Esc after the trips did not end the launcher"
[ "$(exit_status)" = 0 ] && pass "Esc after the trips ends with status 0" || fail "Esc: status $(exit_status)"
before=$(sed -n 1p "$PLAY/console-state" 2>/dev/null)
after=$(sed -n 2p "$PLAY/console-state" 2>/dev/null)
[ -n "$before" ] && [ "$before" = "$after" ] && pass "the console's modes and cursor as before" ||
    fail "the console's modes and cursor: '$before' before, '$after' after"
check_terminal_given_back "after the trips"

# VENDA from the shell: no launcher waits for it, so its way back starts one,
# and the launcher's end is VENDA's.
run_program "env -C venda wine venda.exe"
play_venda_and_go_back || fail "VENDA from the shell: no way back"
wait_for_menu && pass "VENDA from the shell: its way back starts the launcher" ||
    fail "VENDA from the shell: no launcher after the way back"
send Escape
wait_for_exit 10 || fail "VENDA from the shell: Esc at the launcher ended nothing"
[ "$(exit_status)" = 0 ] && pass "VENDA from the shell ends with the launcher's status 0" ||
    fail "VENDA from the shell: status $(exit_status)"

finish
