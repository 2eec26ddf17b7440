# The launcher under job control and at the edges of its input: Ctrl+Z and
# fg when a wrapper that stays in the process group started it (sh -c with
# more to do after it, make), a bracketed paste whose end mark never comes,
# and keys that arrive together with the Enter that starts a game.
source "$(dirname "$0")/e2e_lib.sh"

make_play_folder
printf 'run:\n\t"%s"\n' "$KOMBI" > "$WORK/Makefile"

# The program started by the wrapper whose process id is in the pid file.
launcher_pid() { pgrep -P "$(cat "$WORK/pid")" | head -1; }
launcher_state() { ps -o stat= -p "$(launcher_pid)" 2>/dev/null | tr -d ' '; }

# --- Ctrl+Z and fg under a wrapper ---------------------------------------------------
# A wrapper stops with the program, so the shell takes the terminal back,
# and fg continues both: the program runs again with the whole screen
# repainted. Several times, since what went wrong here depended on which of
# the two stopped first.
suspend_under() {  # name, the command line that starts the wrapper
    local what=$1 command=$2 round
    open_pane 80 25
    pane_stty "$WORK/stty-before"
    for round in 1 2 3; do
        rm -f "$WORK/status" "$WORK/pid"
        send "clear; $command" Enter
        wait_for_bar 1 || { fail "$what $round: no menu"; return; }
        send C-z
        wait_for_text 'Stopped' 5 || { fail "$what $round: the shell never saw the job stop"; return; }
        pane_stty "$WORK/stty-stopped"
        cmp -s "$WORK/stty-before" "$WORK/stty-stopped" || fail "$what $round: stopped with the terminal's modes changed"
        send "clear; fg" Enter
        wait_for_bar 1 10 || { fail "$what $round: no menu after fg (the launcher is '$(launcher_state)')"; return; }
        sleep 0.3
        [[ $(launcher_state) != T* ]] || { fail "$what $round: stopped again after fg"; return; }
        expect_menu 1
        check_screen "$what $round: the whole screen repainted after fg"
        send Down
        wait_for_bar 2 || { fail "$what $round: no reaction to keys after fg"; return; }
        send Escape
        wait_for_text '^\$' 5 || { fail "$what $round: Esc did not end the launcher"; return; }
    done
    pass "$what: suspended and resumed three times"
    pane_stty "$WORK/stty-after"
    cmp -s "$WORK/stty-before" "$WORK/stty-after" && pass "$what: terminal modes as before" \
        || fail "$what: terminal modes differ"
}

# The pane's shell expands these.
suspend_under "sh -c" "sh -c 'echo \$\$ > \"$WORK/pid\"; \"$KOMBI\"; echo \$? > \"$WORK/status\"'"
suspend_under "make" "sh -c 'echo \$\$ > \"$WORK/pid\"; exec make -s -f \"$WORK/Makefile\" run'"

# --- a paste that never ends ----------------------------------------------------
# The opening mark and text, and no end mark: after a pause the keys are
# keys again, and Down moves the bar instead of typing Esc, [ and B (whose
# Esc would end the launcher).
open_pane 80 25
run_program
wait_for_bar 1 || fail "cut-off paste: no menu"
send -l $'\e[200~'"$(repeat x 2000)"
sleep 1.5
send Down
wait_for_bar 2 && pass "cut-off paste: Down after a pause is Down" || fail "cut-off paste: Down typed as characters"
[ -f "$WORK/status" ] && fail "cut-off paste: the launcher ended"
send Escape
wait_for_exit 5 || fail "cut-off paste: Esc did not end the launcher"

# --- keys that come with the Enter ------------------------------------------------
# Enter on the first game, then Down, Enter and five letters, in one write:
# the launcher reads them all with its Enter, and the game gets what the
# launcher read past it.
make_play_folder
cp "$BUILD/tests/keys_probe" "$PLAY/dükat/duekat"
rm -f "$PLAY/dükat/keys-seen"
run_program
wait_for_bar 1 || fail "keys with the Enter: no menu"
send -H 0d 1b 5b 42 0d 61 62 63 64 65
wait_for_text 'Tasten: Esc beendet' 5 || fail "keys with the Enter: the game did not start"
sleep 0.5
send Escape
wait_for_exit 5 || fail "keys with the Enter: the game did not end on Esc"
seen=$(tr '\n' ' ' < "$PLAY/dükat/keys-seen" 2>/dev/null)
[ "$seen" = "80x 13 97 98 99 100 101 " ] && pass "keys with the Enter: the game got Down, Enter and abcde" \
    || fail "keys with the Enter: the game got '$seen'"

finish
