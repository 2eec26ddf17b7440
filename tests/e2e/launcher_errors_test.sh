# The launcher's fatal errors in a real terminal: a missing game directory
# ends with error 76, a missing game program with error 53; the report stands
# on the last frame in light grey on black, the terminal is given back, and
# below the picture the error is told once more in words: the program, the
# number and its meaning, the directory or program and the folder it was
# looked for in.
source "$(dirname "$0")/e2e_lib.sh"

open_pane 80 25

# The pane with what scrolled out of it, wrapped lines joined.
pane_history() { "${TMUX_CMD[@]}" capture-pane -p -J -S -40; }
pane_history_attributes() { "${TMUX_CMD[@]}" capture-pane -p -e -N -S -40 | "$PANE_CELLS"; }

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
    # The report and the words both in view, none of them scrolled away.
    row=$(pane_text | grep -n -m1 "Error $number at pgm-ctr: *[^ ]" | cut -d: -f1)
    if [ -n "$row" ]; then
        pass "$what: the report is on the screen"
        line=$(pane_attributes | sed -n "${row}p")
        col=$(($(pane_text | sed -n "${row}p" | sed 's/Error.*//' | wc -m) - 1))
        [ "${line:col*2:2}" = 07 ] && pass "$what: the report is light grey on black" \
            || fail "$what: the report's attribute is ${line:col*2:2}"
    else
        fail "$what: no report 'Error $number at pgm-ctr: ...' on the screen"
        pane_history
    fi
    "${TMUX_CMD[@]}" capture-pane -p -J | grep -qF "$words" && pass "$what: told in words below the report" \
        || { fail "$what: not told in words on the screen: $words"; pane_history; }
    pane_history | grep -q "DÜKAT 7000 und VENDA-Spiel" && pass "$what: the title screen stays around the report" \
        || fail "$what: the title screen is gone"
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
pane_text | grep -q "Error $(exit_status)" && pass "not executable: reported on the screen" \
    || fail "not executable: no report on the screen"
pane_history | grep -qF "kombi: error 75, the program cannot be started: the program \"venda\" in $PLAY/venda cannot be started: Permission denied" \
    && pass "not executable: told in words, with the reason" || { fail "not executable: not told in words"; pane_history; }
check_terminal_given_back "not executable"

finish
