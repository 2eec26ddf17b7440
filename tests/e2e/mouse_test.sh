# The mouse driver in a real terminal: a program that resets the driver
# turns the terminal's mouse reporting on, the mouse cursor follows the
# pointer as an inverted cell, a click ends its wait with the button, row and
# column, and at the end reporting is off again.
source "$(dirname "$0")/e2e_lib.sh"

PROBE="$BUILD/tests/mouse_probe"
RESULT="$WORK/mouse-result"
[ -x "$PROBE" ] || { echo "missing $PROBE"; exit 1; }

make_play_folder
open_pane 80 25
[ "$(pane_flag mouse_sgr_flag)" = 0 ] || fail "mouse reporting on before the program"

# Until the program has turned mouse reporting on (at most five seconds).
wait_for_mouse_reporting() {
    local deadline
    deadline=$(deadline_in 5)
    while [ "$(pane_flag mouse_sgr_flag)" != 1 ] && [ "$(date +%s%N)" -lt "$deadline" ]; do sleep 0.05; done
}

run_program "\"$PROBE\" \"$RESULT\""
wait_for_text "Maus: eine Taste drücken" 5 || fail "the probe did not start"
wait_for_mouse_reporting
[ "$(pane_flag mouse_sgr_flag)$(pane_flag mouse_button_flag)" = 11 ] \
    && pass "the reset turns on mouse reporting (button events, SGR)" || fail "mouse reporting not on after the reset"

# Moving the pointer (no button held) moves the mouse cursor: the cell under it
# is shown inverted: a blank in 07h gets a light grey background.
mouse_report 35 20 7 M
wait_for_attribute 7 20 "7?" 5 && pass "the mouse cursor is the inverted cell under the pointer" \
    || fail "no mouse cursor at row 7, column 20: $(pane_attributes | sed -n 7p | cut -c39-40)"
mouse_report 35 30 9 M
wait_for_attribute 9 30 "7?" 5 && pass "the mouse cursor follows the pointer" || fail "the mouse cursor did not follow"
line=$(pane_attributes | sed -n 7p)
[ "${line:38:1}" = 0 ] && pass "the cell left behind is restored" || fail "row 7, column 20 still ${line:38:2}"

mouse_report 0 10 5 M
wait_for_exit 5 || fail "the click did not end the wait"
expected=$'reset=-1\nbuttons=3\npresent=-1\nrow=5\ncol=10\nwait=1'
[ "$(cat "$RESULT" 2>/dev/null)" = "$expected" ] && pass "the click: left button at row 5, column 10; a mouse with 3 buttons" \
    || fail "the probe reported: $(tr '\n' ' ' < "$RESULT" 2>/dev/null)"
mouse_report 0 10 5 m
check_terminal_given_back "after the mouse"
pane_text | grep -q '\[<' && fail "a mouse report showed up as text"

# A quick click: the press and its release come in one read. The wait still
# sees the press.
rm -f "$RESULT"
run_program "\"$PROBE\" \"$RESULT\""
wait_for_text "Maus: eine Taste drücken" 5 || fail "the probe did not start again"
wait_for_mouse_reporting
hex=""
bytes=$(printf '\033[<0;12;6M\033[<0;12;6m')
for ((i = 0; i < ${#bytes}; i++)); do hex+=" $(printf '%02x' "'${bytes:i:1}")"; done
"${TMUX_CMD[@]}" send-keys -H $hex
wait_for_exit 5 || { fail "a press and release in one read were lost: the wait goes on"; send Escape; wait_for_exit 5; }
grep -q '^wait=1$' "$RESULT" 2>/dev/null && grep -q '^row=6$' "$RESULT" && pass "a press and release in one read end the wait" \
    || fail "quick click: the probe reported: $(tr '\n' ' ' < "$RESULT" 2>/dev/null)"

# A right click that chooses in a menu, held for a moment as people do: the
# choice box that opens next does not take that held button for its answer.
CHOICE_PROBE="$BUILD/tests/mouse_choice_probe"
rm -f "$RESULT"
run_program "\"$CHOICE_PROBE\" \"$RESULT\""
wait_for_text "\[ Wahl \]" 5 || fail "the menu probe did not start"
wait_for_mouse_reporting
mouse_report 2 20 6 M
wait_for_text "Wirklich\?" 5 || fail "the right click did not choose in the menu"
sleep 0.15
mouse_report 2 20 6 m
sleep 0.5
[ -f "$WORK/status" ] && fail "the choice box took the held right button as its answer: $(tr '\n' ' ' < "$RESULT" 2>/dev/null)" \
    || pass "the choice box waits after a right click in the menu"
send Escape
wait_for_exit 5 || fail "Esc did not end the choice box"
expected=$'menu=2\nbox=2'
[ "$(cat "$RESULT" 2>/dev/null)" = "$expected" ] && pass "the menu chose item 2, the box was answered by Esc" \
    || fail "the menu probe reported: $(tr '\n' ' ' < "$RESULT" 2>/dev/null)"
check_terminal_given_back "after the menu and the box"

finish
