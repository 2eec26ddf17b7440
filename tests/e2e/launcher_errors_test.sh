# The launcher's fatal errors in a real terminal: a missing game directory
# ends with error 76, a missing game program with error 53; the terminal is
# given back, the shell's own screen with it, and there the error is told in
# words that stay: the program, the number and its meaning, the directory or
# program and the folder it was looked for in.
source "$(dirname "$0")/e2e_lib.sh"

open_pane 80 25

# The pane with what scrolled out of it, wrapped lines joined.
pane_history() { "${TMUX_CMD[@]}" capture-pane -p -J -S -40; }

check_error() {  # what number words keys...
    local what=$1 number=$2 words=$3 row line
    shift 3
    run_program
    wait_for_bar 1 || { fail "$what: no menu"; return; }
    local key
    for key in "$@"; do send "$key"; done
    send Enter
    wait_for_exit 5 || { fail "$what: the launcher did not end"; return; }
    [ "$(exit_status)" = "$number" ] && pass "$what: status $number" || fail "$what: status $(exit_status)"
    "${TMUX_CMD[@]}" capture-pane -p -J | grep -qF "$words" && pass "$what: told in words on the shell's screen" \
        || { fail "$what: not told in words on the screen: $words"; pane_history; }
    [ "$(pane_flag alternate_on)" = 0 ] && pass "$what: the shell's screen is back" \
        || fail "$what: still on the alternate screen"
    # The shell's screen was cleared before the run: the words start at its top.
    pane_text | head -n 1 | grep -q "^kombi: error $number" && pass "$what: the words where the shell was" \
        || fail "$what: the shell's screen is not as before: $(pane_text | head -n 3 | tr '\n' '|')"
    check_terminal_given_back "$what"
    ls "$WORK"/ran-* >/dev/null 2>&1 && fail "$what: a game ran"
}

make_play_folder
rm -rf "$PLAY/venda"
check_error "missing directory venda" 76 \
    "kombi: error 76, path not found: there is no directory \"venda\" in $PLAY" Down

make_play_folder
rm -f "$PLAY/dükat/duekat"
check_error "missing program duekat" 53 \
    "kombi: error 53, file not found: there is no program \"duekat\" in $PLAY/dükat"

# A file that is there but cannot be started (not executable): the launcher
# reports it and ends instead of hanging or starting something else.
make_play_folder
chmod -x "$PLAY/venda/venda"
run_program
wait_for_bar 1 || fail "not executable: no menu"
send Down Enter
wait_for_exit 5 || fail "not executable: the launcher did not end"
[ "$(exit_status)" != 0 ] && pass "not executable: ends with status $(exit_status)" \
    || fail "not executable: status 0"
pane_history | grep -qF "kombi: error 75, the program cannot be started: the program \"venda\" in $PLAY/venda cannot be started: Permission denied" \
    && pass "not executable: told in words, with the reason" || { fail "not executable: not told in words"; pane_history; }
check_terminal_given_back "not executable"

finish
