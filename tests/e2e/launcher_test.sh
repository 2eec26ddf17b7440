# The launcher in a real terminal: the title screen and the game menu cell by
# cell, the bar with its wrap-around, Esc, and Enter on each item with
# stand-in games that record where they ran; the terminal as the user had it
# after each run.
source "$(dirname "$0")/e2e_lib.sh"

make_play_folder
open_pane 80 25

# --- the screens, the bar and Esc ----------------------------------------------
run_program
wait_for_bar 1 || fail "no menu with the bar on the first item"
expect_menu 1
check_screen "menu, bar on item 1"

send Down
wait_for_bar 2 && pass "cursor down moves the bar to item 2" || fail "bar not on item 2 after cursor down"
expect_menu 2
check_screen "menu, bar on item 2"
send Down
wait_for_bar 3 && pass "cursor down moves the bar to item 3" || fail "bar not on item 3"
send Down
wait_for_bar 1 && pass "cursor down on the last item wraps to the first" || fail "no wrap-around downwards"
send Up
wait_for_bar 3 && pass "cursor up on the first item wraps to the last" || fail "no wrap-around upwards"
expect_menu 3
check_screen "menu, bar on item 3 after the wrap"

send Escape
wait_for_exit 5 || fail "Esc did not end the launcher"
[ "$(exit_status)" = 0 ] && pass "Esc ends with status 0" || fail "Esc: status $(exit_status)"
ls "$WORK"/ran-* >/dev/null 2>&1 && fail "Esc started a game"
check_terminal_given_back "after Esc"
check_shell_screen_back "after Esc"

# --- a monochrome display with NO_COLOR ------------------------------------------
# The picture uses no colour at all: intensity, underline and reverse only.
make_play_folder
run_program "env NO_COLOR=1 \"$KOMBI\""
wait_for_text '<Ende>' 5 || fail "NO_COLOR: no menu"
sleep 0.3
colours=$("${TMUX_CMD[@]}" capture-pane -p -e | grep -aoE $'\e\\[[0-9;]*m' | sed -E 's/^.\[//; s/m$//' | tr ';' '\n' |
    grep -cE '^(3[0-7]|4[0-7]|9[0-7]|10[0-7]|38|48)$')
[ "$colours" = 0 ] && pass "NO_COLOR: no colours on the screen" || fail "NO_COLOR: $colours colour codes on the screen"
send Escape
wait_for_exit 5 || fail "NO_COLOR: Esc did not end the launcher"

# --- Enter on each item --------------------------------------------------------
choose() {  # item keys...
    local item=$1
    shift
    make_play_folder
    run_program
    wait_for_bar 1 || { fail "item $item: no menu"; return; }
    local key
    for key in "$@"; do send "$key"; done
    wait_for_bar "$item" || fail "item $item: bar not there"
    send Enter
    wait_for_exit 5 || fail "item $item: the launcher did not end"
}

choose 1
[ "$(cat "$WORK/ran-duekat" 2>/dev/null)" = "$PLAY/dükat" ] && pass "item 1 started duekat in dükat" \
    || fail "item 1: duekat ran in '$(cat "$WORK/ran-duekat" 2>/dev/null)'"
[ -e "$WORK/ran-venda" ] && fail "item 1 also started venda"
[ "$(exit_status)" = 0 ] && pass "the started game's status is the run's status" || fail "item 1: status $(exit_status)"
check_terminal_given_back "game started"

choose 2 Down
[ "$(cat "$WORK/ran-venda" 2>/dev/null)" = "$PLAY/venda" ] && pass "item 2 started venda in venda" \
    || fail "item 2: venda ran in '$(cat "$WORK/ran-venda" 2>/dev/null)'"
[ -e "$WORK/ran-duekat" ] && fail "item 2 also started duekat"

choose 3 Up
ls "$WORK"/ran-* >/dev/null 2>&1 && fail "<Ende> started a game" || pass "<Ende> starts nothing"
[ "$(exit_status)" = 0 ] && pass "<Ende> ends with status 0" || fail "<Ende>: status $(exit_status)"
check_terminal_given_back "after <Ende>"

finish
