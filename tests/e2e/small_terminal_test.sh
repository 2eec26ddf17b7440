# A terminal smaller than 80 x 24: the size message names what
# is needed, says how to get it and the way out, and Esc or Ctrl+C end the
# program there, with the terminal given back, a status that says the run did
# not come to its end (130) and a line that says why.
source "$(dirname "$0")/e2e_lib.sh"

make_play_folder
for key in Escape C-c; do
    open_pane 80 23
    run_program
    wait_for_text "needs a terminal of at least 80 x 24; this one is 80 x 23" 5 \
        && pass "$key: the message names both sizes" || fail "$key: no size message"
    pane_text | tr '\n' ' ' | grep -q "Esc or Ctrl+C ends kombi here" && pass "$key: the message names the way out" \
        || fail "$key: the way out is not named: $(pane_text | tr -d '\n')"
    sleep 0.3  # the menu waits behind the message by now
    send "$key"
    wait_for_exit 5 || { fail "$key: the program did not end"; continue; }
    [ "$(exit_status)" = 130 ] && pass "$key: status 130" || fail "$key: status $(exit_status)"
    check_terminal_given_back "$key"
    pane_text | tr -d '\n' | grep -q "kombi: ended while the terminal was too small (80 x 23, it needs 80 x 24)" \
        && pass "$key: says why it ended" || fail "$key: no word why it ended"
    ls "$WORK"/ran-* >/dev/null 2>&1 && fail "$key: a game ran"
done

finish
