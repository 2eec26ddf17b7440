# What users expect of a terminal program: ESCDELAY for a slow link, the
# terminal's own suspend character, a dumb terminal refused in words, and a
# locale that is not UTF-8 (here the C locale, plain ASCII) written no UTF-8.
source "$(dirname "$0")/e2e_lib.sh"

make_play_folder
open_pane 80 25

# --- ESCDELAY --------------------------------------------------------------------
# Cursor down split by a slow link: Esc, then the rest 150 ms later. With a
# longer delay set by the user the Esc is the start of cursor down, not the
# Esc key that would end the menu.
split_down() {
    send Escape
    sleep 0.15
    send -l "[B"
}
run_program "env ESCDELAY=1500 \"$KOMBI\""
wait_for_bar 1 || fail "ESCDELAY: no menu"
split_down
wait_for_bar 2 && pass "ESCDELAY=1500: a split cursor down moves the bar" \
    || fail "ESCDELAY=1500: the bar did not move"
[ -f "$WORK/status" ] && fail "ESCDELAY=1500: the split Esc ended the menu"
send Escape
wait_for_exit 5 || fail "ESCDELAY=1500: Esc did not end the launcher"

# With the default delay a lone Esc is the Esc key, long before the rest of a
# split key could come.
run_program
wait_for_bar 1 || fail "default delay: no menu"
send Escape
wait_for_exit 5 && pass "default delay: a lone Esc ends the menu" || fail "default delay: Esc did not end the menu"

# --- the suspend character ---------------------------------------------------------
# With `stty susp ^X` Ctrl+X suspends (the shell sees a stopped job, status
# 148) and Ctrl+Z is a key like any other; fg brings the whole screen back.
send "stty susp ^X" Enter
sleep 0.2
run_program
wait_for_bar 1 || fail "suspend: no menu"
send C-z
sleep 0.4
[ -f "$WORK/status" ] && fail "suspend: Ctrl+Z stopped the program although susp is Ctrl+X" \
    || pass "suspend: Ctrl+Z is a key when susp is another character"
send C-x
wait_for_exit 5 || fail "suspend: Ctrl+X did not suspend"
[ "$(exit_status)" = 148 ] && pass "suspend: Ctrl+X stops the program" || fail "suspend: status $(exit_status)"
check_terminal_given_back "suspended"
send "clear; fg" Enter
wait_for_bar 1 && pass "suspend: fg brings the menu back" || fail "suspend: nothing after fg"
expect_menu 1
check_screen "suspend: the whole screen after fg"
send Escape
wait_for_text '^\$' 5 || fail "suspend: Esc did not end the launcher after fg"
send "stty susp ^Z" Enter

# --- a dumb terminal ---------------------------------------------------------------
run_program "env TERM=dumb \"$KOMBI\""
wait_for_exit 5 || fail "dumb: the program did not end"
[ "$(exit_status)" = 1 ] && pass "dumb: status 1" || fail "dumb: status $(exit_status)"
pane_text | tr -d '\n' | grep -q "kombi: this terminal (TERM=dumb) cannot place the cursor" \
    && pass "dumb: says so" || fail "dumb: no word: $(pane_text)"
pane_text | grep -q '░' && fail "dumb: the screen was drawn" || pass "dumb: nothing drawn"
check_terminal_given_back "dumb"

# --- the C locale ---------------------------------------------------------------
# Not one byte of UTF-8: the frames and the shade in the terminal's
# line-drawing set (tmux shows those cells by their letters: l q k x a), the
# umlauts as plain letters, and the text set chosen again on the way out.
"${TMUX_CMD[@]}" pipe-pane -o "cat > '$WORK/raw'"
run_program "env LC_ALL=C \"$KOMBI\""
wait_for_bar 1 || fail "C locale: no menu"
pane_text | sed -n 2p | grep -q '^aalqqqq*kaa*$' && pass "C locale: the frame in the line-drawing set" \
    || fail "C locale: row 2 is '$(pane_text | sed -n 2p)'"
pane_text | grep -q "DUKAT 7000 und VENDA-Spiel" && pass "C locale: Ü as U" || fail "C locale: no title in ASCII"
send Escape
wait_for_exit 5 || fail "C locale: Esc did not end the launcher"
"${TMUX_CMD[@]}" pipe-pane
LC_ALL=C grep -q $'[\x80-\xff]' "$WORK/raw" && fail "C locale: bytes beyond ASCII were written" \
    || pass "C locale: nothing but ASCII written"
raw=$(LC_ALL=C tr -d '\000' < "$WORK/raw")
last_on=${raw%$'\e(0'*}
[ "${#last_on}" -lt "${#raw}" ] && [[ ${raw:${#last_on}} == *$'\e(B'* ]] \
    && pass "C locale: the text set chosen again after the last line drawing" \
    || fail "C locale: the terminal may be left in the line-drawing set"
check_terminal_given_back "C locale"

finish
