# Keys typed at once, before the program has taken the terminal (while a
# wrapper such as make builds or loads it: here a shell that sleeps 0.3 s
# first) or while its start waits for the terminal's answers: each is a key
# like any other. At 80 x 23 Ctrl+C or Esc ends the start as on the size
# message (status 130, and a line that says why); at 80 x 25 Esc reaches the
# launcher, which ends.
source "$(dirname "$0")/e2e_lib.sh"

make_play_folder

for rows in 23 25; do
    for key in C-c Escape; do
        [ "$rows" = 25 ] && [ "$key" = C-c ] && continue  # Ctrl+C is no key of the launcher's menu
        for delay in 0.1 0.2 0.35 0.5; do
            # Before the program has taken the terminal, Ctrl+C is the
            # terminal's own, and ends the wrapper (and the shell's line).
            [ "$key" = C-c ] && [ "${delay%%.*}" = 0 ] && [ "${delay#0.}" -lt 30 ] && continue
            what="$key $delay s after the command at 80 x $rows"
            open_pane 80 "$rows"
            run_program "sh -c \"sleep 0.3 && exec $KOMBI\""
            sleep "$delay"
            send "$key"
            wait_for_exit 5 || { fail "$what: the key was lost, the program goes on"; send C-c; continue; }
            if [ "$rows" = 23 ]; then
                if [ "$(exit_status)" = 130 ] && pane_text | tr -d '\n' | grep -q "ended while the terminal was too small"; then
                    pass "$what: ends as on the size message"
                else
                    fail "$what: status $(exit_status): $(pane_text | tr -s ' \n' ' ')"
                fi
            elif [ "$(exit_status)" = 0 ]; then
                pass "$what: the launcher ends"
            else
                fail "$what: status $(exit_status)"
            fi
            check_terminal_given_back "$what"
        done
    done
done

finish
