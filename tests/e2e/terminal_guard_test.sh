# The terminal around the program: a signal at the menu gives the terminal
# back (the shell's own screen with it), suspension gives it back and
# resuming repaints the whole screen, a hang-up ends the program at once, a
# pane too small shows what size is needed until it is large enough, and a
# larger pane shows the picture centred with nothing stale around it.
source "$(dirname "$0")/e2e_lib.sh"

make_play_folder

# --- SIGTERM at the menu --------------------------------------------------------
open_pane 80 25
run_program
wait_for_bar 1 || fail "SIGTERM: no menu"
kill -TERM "$(cat "$WORK/pid")"
wait_for_exit 5 || fail "SIGTERM: the program did not end"
[ "$(exit_status)" = 143 ] && pass "SIGTERM ends the program by the signal" || fail "SIGTERM: status $(exit_status)"
check_terminal_given_back "SIGTERM"
check_shell_screen_back "SIGTERM"

# --- suspension and resumption ---------------------------------------------------
# The shell goes on with the rest of the command line when the program stops,
# so the status and the modes recorded then are those of the stopped program.
run_program
wait_for_bar 1 || fail "SIGTSTP: no menu"
kill -TSTP "$(cat "$WORK/pid")"
wait_for_exit 5 || fail "SIGTSTP: the program did not stop"
[ "$(exit_status)" = 148 ] && pass "SIGTSTP stops the program" || fail "SIGTSTP: status $(exit_status)"
check_terminal_given_back "stopped"
check_shell_screen_back "stopped"
send "clear; fg" Enter
wait_for_bar 1 10 || fail "resumed: no menu"
expect_menu 1
check_screen "resumed: the whole screen repainted"
send Down
wait_for_bar 2 && pass "resumed: keys arrive again" || fail "resumed: no reaction to keys"
send Escape
wait_for_text '^\$' 5 || fail "resumed: the program did not end on Esc"
pane_stty "$WORK/stty-after"
check_terminal_given_back "resumed and ended"

# --- hang-up ----------------------------------------------------------------------
run_program
wait_for_bar 1 || fail "hang-up: no menu"
pid=$(cat "$WORK/pid")
"${TMUX_CMD[@]}" kill-server
deadline=$(deadline_in 3)
while kill -0 "$pid" 2>/dev/null && [ "$(date +%s%N)" -lt "$deadline" ]; do sleep 0.05; done
kill -0 "$pid" 2>/dev/null && { fail "hang-up: the program runs on"; kill -KILL "$pid"; } || pass "hang-up ends the program"

# --- standard input not a terminal: the controlling terminal is used ---------------
open_pane 80 25
rm -f "$WORK/status"
send "clear; \"$KOMBI\" < /dev/null > '$WORK/stdout'; echo \$? > '$WORK/status'" Enter
wait_for_bar 1 && pass "input not a terminal: the menu on the controlling terminal" || fail "input not a terminal: no menu"
send Down
wait_for_bar 2 && pass "input not a terminal: keys from the controlling terminal" || fail "input not a terminal: no keys"
send Escape
wait_for_exit 5 || fail "input not a terminal: Esc did not end the program"
[ "$(exit_status)" = 0 ] && [ ! -s "$WORK/stdout" ] && pass "input not a terminal: nothing written to standard output" \
    || fail "input not a terminal: status $(exit_status), output '$(cat "$WORK/stdout")'"

# --- no terminal at all -------------------------------------------------------------
setsid -w "$KOMBI" < /dev/null > "$WORK/stdout" 2> "$WORK/stderr"
status=$?
[ "$status" = 1 ] && pass "no terminal: status 1" || fail "no terminal: status $status"
grep -q "terminal" "$WORK/stderr" && pass "no terminal: says so: $(cat "$WORK/stderr")" || fail "no terminal: no message"
[ ! -s "$WORK/stdout" ] && pass "no terminal: nothing on standard output" || fail "no terminal: wrote '$(cat "$WORK/stdout")'"

# --- a pane too small, then large enough -----------------------------------------
open_pane 70 20
run_program
wait_for_text "needs a terminal of at least 80 x 24; this one is 70 x 20" 5 \
    && pass "too small: the needed and the present size are named" || fail "too small: no message"
sleep 0.3   # the menu is waiting behind the message by now
send Down   # a key for a screen nobody can see: dropped
sleep 0.3
"${TMUX_CMD[@]}" resize-window -x 80 -y 25
wait_for_bar 1 || fail "grown: no menu"
expect_menu 1  # the bar still on the first item
check_screen "grown to 80 x 25: the whole screen"
send Escape
wait_for_exit 5 || fail "grown: Esc did not end the program"

# --- larger, resized during the window's growth ------------------------------------
run_program
wait_for_text '░' 5 || fail "resized: nothing drawn"
"${TMUX_CMD[@]}" resize-window -x 100 -y 30
picture_at 2 10  # centred: (30 - 25) / 2 rows above, (100 - 80) / 2 columns left
wait_for_bar 1 || fail "resized: no menu"
expect_menu 1
check_screen "resized to 100 x 30 while drawing: the picture centred"
outside=$(text_around_picture)
picture_at 0 0
[ -z "$outside" ] && pass "resized: nothing stale around the picture" || fail "resized: left around the picture: '$outside'"
send Escape
wait_for_exit 5 || fail "resized: Esc did not end the program"

finish
