# A paste into VENDA's name box that holds the suspend character and, behind
# some filler, a command for the shell: the game is not suspended, and
# nothing of the paste reaches the shell, whether the paste comes whole
# (tmux paste-buffer -p), in two pieces, or while the game is being stopped
# (the rest of the paste is the game's once it goes on). Alt keys keep the
# keys typed behind them.
source "$(dirname "$0")/e2e_lib.sh"

VENDA="$BUILD/games/venda"
[ -x "$VENDA" ] || { echo "FAIL: no game at $VENDA"; exit 1; }
make_play_folder
open_pane 80 25

INJECTED="$WORK/injected"
# The command as the shell would run it: it writes the file and says so.
COMMAND="echo INJECTED_\$((6*7)) | tee $INJECTED"
FILLER=$(printf '%40s' '')

# This pane's game, a child of its shell: other tests may run the same
# program at the same time, and a signal for the newest of them all would
# stop theirs.
venda_pid() { pgrep -P "$(pane_flag pane_pid)" -f "^$VENDA\$"; }
venda_state() { ps -o stat= -p "$1" 2>/dev/null | tr -d ' '; }

# Starts the game from the shell and waits for its name box.
start_at_name_box() {
    send "clear; stty -g > '$WORK/stty-before'; '$VENDA'; stty -g > '$WORK/stty-after'" Enter
    wait_for_text 'Eine Taste' 10 || { fail "$1: no welcome"; return 1; }
    send x
    wait_for_text 'Dein Name' 5 || { fail "$1: no name box"; return 1; }
}

# Ends the game by a signal and checks that the shell ran nothing of the paste.
end_game() {
    local what=$1 pid=$2
    kill -TERM "$pid"
    wait_for_text '^\$$' 5 || fail "$what: no prompt after the game"
    send "echo prompt-back" Enter
    wait_for_text '^prompt-back' 5 || fail "$what: the shell does not answer"
    if [ -e "$INJECTED" ] || pane_text | grep -q 'INJECTED_42'; then
        fail "$what: the shell ran the pasted command"
    else
        pass "$what: nothing of the paste ran in the shell"
    fi
}

# The same, and the game was never stopped and gave the terminal back.
end_and_check() {
    local what=$1
    pane_text | grep -q 'Stopped' && fail "$what: the shell saw the game stop"
    end_game "$@"
    cmp -s "$WORK/stty-before" "$WORK/stty-after" && pass "$what: terminal modes as before" \
        || fail "$what: terminal modes differ"
    rm -f "$INJECTED"
}

# --- the paste whole, as tmux pastes it --------------------------------------------
if start_at_name_box "paste-buffer"; then
    pid=$(venda_pid)
    printf 'Ada\032%s%s\n' "$FILLER" "$COMMAND" > "$WORK/paste"
    "${TMUX_CMD[@]}" load-buffer "$WORK/paste"
    "${TMUX_CMD[@]}" paste-buffer -p
    # The Enter at its end takes the name: the game goes on past the box.
    wait_for_text 'Geld:' 10 && pass "paste-buffer: the name taken, the game goes on" \
        || fail "paste-buffer: the game did not go on"
    [[ $(venda_state "$pid") != T* ]] && pass "paste-buffer: the game was not suspended" \
        || fail "paste-buffer: the game was suspended"
    end_and_check "paste-buffer" "$pid"
fi

# --- the paste in two pieces ----------------------------------------------------
if start_at_name_box "two pieces"; then
    pid=$(venda_pid)
    send -l $'\e[200~Ada\x1a'"$FILLER"
    sleep 0.05
    send -l "$COMMAND"$'\r\e[201~'
    wait_for_text 'Geld:' 10 && pass "two pieces: the name taken, the game goes on" \
        || fail "two pieces: the game did not go on"
    [[ $(venda_state "$pid") != T* ]] && pass "two pieces: the game was not suspended" \
        || fail "two pieces: the game was suspended"
    end_and_check "two pieces" "$pid"
fi

# --- Alt keys before typed keys ----------------------------------------------------
# Esc and P (Alt+Shift+P), ] or X is an Alt key, and the keys typed behind
# it are kept: Alt+] has no key of its own, and types its character.
name_row() { pane_text | grep 'Dein Name' | head -1; }
if start_at_name_box "Alt keys"; then
    pid=$(venda_pid)
    send -l $'\eP\e]\eXBob'
    wait_for_text 'Dein Name: +\]Bob' 5 && pass "Alt keys: the box holds ]Bob" \
        || fail "Alt keys: the box holds '$(name_row)'"
    end_and_check "Alt keys" "$pid"
fi

# --- stopped while the paste is open ------------------------------------------------
# The stop waits for the paste's end and keeps its rest; the shell gets
# nothing, and the game types it once it goes on.
if start_at_name_box "stopped during the paste"; then
    pid=$(venda_pid)
    send -l $'\e[200~Ada'"$FILLER"
    kill -TSTP "$pid"
    send -l "$COMMAND"$'\r\e[201~'
    wait_for_text 'Stopped' 5 || fail "stopped during the paste: the shell never saw the game stop"
    send "fg" Enter
    wait_for_text 'Geld:' 10 && pass "stopped during the paste: the rest typed after fg" \
        || fail "stopped during the paste: the rest of the paste was lost"
    end_game "stopped during the paste" "$pid"
fi

finish
