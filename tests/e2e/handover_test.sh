# The hand-over to a game in a real terminal of exactly 80 x 25: the game
# starts on the picture the launcher left, cell by cell (nothing scrolled,
# nothing written over it), with the user's terminal modes, the cursor
# visible at the launcher's text cursor and no mouse reporting.
source "$(dirname "$0")/e2e_lib.sh"

make_play_folder
# A stand-in VENDA that notes its terminal's modes, then waits to be let go
# while the test looks at the screen.
cat > "$PLAY/venda/venda" <<GAME
#!/bin/sh
stty -g > "$WORK/game-stty"
touch "$WORK/game-started"
while [ ! -e "$WORK/go" ]; do sleep 0.05; done
GAME
chmod +x "$PLAY/venda/venda"
rm -f "$WORK/go" "$WORK/game-started" "$WORK/game-stty"

open_pane 80 25
run_program
wait_for_bar 1 || fail "no menu"
send Down
wait_for_bar 2 || fail "the bar did not move to VENDA"
send Enter
deadline=$(deadline_in 5)
while [ ! -e "$WORK/game-started" ] && [ "$(date +%s%N)" -lt "$deadline" ]; do sleep 0.05; done
[ -e "$WORK/game-started" ] && pass "the game started" || fail "the game did not start"

# The menu is closed: the title screen alone, exactly where it was.
expect_title_screen
check_screen "the game starts on the launcher's last picture"
cmp -s "$WORK/stty-before" "$WORK/game-stty" && pass "the game gets the user's terminal modes" \
    || fail "the game's modes: $(cat "$WORK/game-stty") not $(cat "$WORK/stty-before")"
[ "$(pane_flag cursor_flag)" = 1 ] && pass "the cursor is visible in the game" || fail "the cursor is hidden in the game"
[ "$(pane_flag cursor_y),$(pane_flag cursor_x)" = "0,0" ] && pass "the cursor stands at the text cursor, row 1 column 1" \
    || fail "the cursor stands at row $(($(pane_flag cursor_y) + 1)), column $(($(pane_flag cursor_x) + 1))"
[ "$(pane_flag mouse_any_flag)$(pane_flag mouse_button_flag)$(pane_flag mouse_standard_flag)" = 000 ] \
    && pass "no mouse reporting in the game" || fail "mouse reporting on in the game"

touch "$WORK/go"
wait_for_exit 5 || fail "the game did not end"
[ "$(exit_status)" = 0 ] && pass "the game's status is the run's status" || fail "status $(exit_status)"

finish
