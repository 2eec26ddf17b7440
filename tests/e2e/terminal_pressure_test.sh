# The terminal under pressure, end to end: a signal with no part in the
# program's life (SIGUSR1, a real-time signal) at the menu, two signals close
# together, and a paste whose Esc ends the launcher while the rest of it
# would be a command for the shell.
source "$(dirname "$0")/e2e_lib.sh"

make_play_folder
open_pane 80 25

# --- signals whose default action ends the program ---------------------------------
for signal in USR1 ALRM RTMIN; do
    run_program
    wait_for_bar 1 || fail "SIG$signal: no menu"
    kill -s "$signal" "$(cat "$WORK/pid")"
    wait_for_exit 5 || fail "SIG$signal: the program did not end"
    number=$(kill -l "$signal")
    [ "$(exit_status)" = $((128 + number)) ] && pass "SIG$signal ends the program by the signal" \
        || fail "SIG$signal: status $(exit_status)"
    check_terminal_given_back "SIG$signal"
done

# --- two signals close together ---------------------------------------------------
# (Not SIGINT as the second: a shell whose command died of SIGINT stops the
# rest of the line, which records the status.)
for second in HUP USR1; do
    run_program
    wait_for_bar 1 || fail "TERM and $second: no menu"
    pid=$(cat "$WORK/pid")
    kill -TERM "$pid"; kill -s "$second" "$pid"
    wait_for_exit 5 || fail "TERM and $second: the program did not end"
    case "$(exit_status)" in
        143 | $((128 + $(kill -l "$second")))) pass "TERM and $second: ended by one of them" ;;
        *) fail "TERM and $second: status $(exit_status)" ;;
    esac
    check_terminal_given_back "TERM and $second"
done

# --- a paste whose rest would run in the shell ---------------------------------------
# The terminal brackets the paste, as the program asked; its Esc ends the menu,
# and what the program did not read is discarded, not run by the shell.
run_program
wait_for_bar 1 || fail "paste: no menu"
{
    printf '\033\033'
    printf '%6000s' ''
    printf '\necho pasted > %s\n' "$WORK/pasted"
} > "$WORK/paste"
"${TMUX_CMD[@]}" load-buffer "$WORK/paste"
"${TMUX_CMD[@]}" paste-buffer -p
wait_for_exit 10 || fail "paste: the launcher did not end"
[ "$(exit_status)" = 0 ] && pass "paste: the Esc in it ends the launcher" || fail "paste: status $(exit_status)"
send "echo prompt-back" Enter
wait_for_text '^prompt-back' 5 || fail "paste: the shell does not answer"
[ ! -e "$WORK/pasted" ] && pass "paste: its rest did not run in the shell" || fail "paste: the shell ran the pasted command"
check_terminal_given_back "paste"

finish
