# Whether the terminal repeats (REP) is asked at start: in tmux, which
# repeats a character of one ASCII byte only, and through a go-between that
# makes tmux a terminal without REP, one that does not answer, one whose
# answers come in pieces, and one whose answer comes too late. After each
# start the screen is checked cell by cell; REP is used where the terminal
# has it and never elsewhere; a late answer types no key.
source "$(dirname "$0")/e2e_lib.sh"

PROXY="$BUILD/tests/answer_proxy"
[ -x "$PROXY" ] || { echo "missing $PROXY"; exit 1; }

make_play_folder
open_pane 80 25

# mode, then whether REP is to be used
for case in pass:yes split:yes no-repeat:no silent:no late:no; do
    mode=${case%%:*}
    want=${case#*:}
    rm -f "$WORK/repeats"
    run_program "\"$PROXY\" $mode \"$WORK/repeats\" \"$KOMBI\""
    wait_for_bar 1 || { fail "$mode: no menu with the bar on the first item"; send Escape; wait_for_exit 5; continue; }
    # Answers in pieces pace the frames slowly: the last cell comes last.
    wait_for_attribute 25 80 30 10 || fail "$mode: the picture did not come whole"
    # A late answer arrives 1.5 s after the start's questions.
    [ "$mode" = late ] && sleep 2
    expect_menu 1
    check_screen "$mode: after the start"
    send Down
    wait_for_bar 2 && pass "$mode: cursor down moves the bar" || fail "$mode: the bar did not move"
    expect_menu 2
    check_screen "$mode: after cursor down"
    send Escape
    wait_for_exit 5 || { fail "$mode: Esc did not end the launcher"; continue; }
    [ "$(exit_status)" = 0 ] && pass "$mode: Esc ends with status 0" || fail "$mode: status $(exit_status)"
    repeats=$(cat "$WORK/repeats" 2>/dev/null)
    if [ "$want" = yes ]; then
        [ "${repeats:-0}" -gt 0 ] && pass "$mode: REP used ($repeats)" || fail "$mode: no REP where tmux repeats"
    else
        [ "${repeats:-x}" = 0 ] && pass "$mode: no REP" || fail "$mode: $repeats REP where the terminal has none"
    fi
done

finish
