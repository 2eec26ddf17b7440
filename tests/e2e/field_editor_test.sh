#!/usr/bin/env bash
# The field editor in a real terminal: the probe program edits
# "alpha beta gamma" in a field at row 5, column 10 on the terminal machine;
# tmux types word moves, Del, Ins, typing in both modes, Backspace, Home, End
# and Enter. After each key the field's row and the terminal cursor must show
# what the editor holds; after Enter the probe's result file must hold the
# edited text, end key 13 and the unchanged width.
#
# Usage: field_editor_test.sh <path-to-kombi> <build-dir>
set -euo pipefail

build_dir=${2:?usage: $0 <path-to-kombi> <build-dir>}
probe="$build_dir/tests/edit_field_probe"
[[ -x $probe ]] || { echo "FAIL: no probe program at $probe"; exit 1; }
command -v tmux >/dev/null || { echo "FAIL: tmux is needed"; exit 1; }

work=$(mktemp -d)
socket="kombi-field-editor-$$"
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
    tmux_ kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

field_row=5
field_col=10
indent=$(printf '%*s' $((field_col - 1)) '')

tmux_ new-session -d -s field -x 80 -y 25 "$probe $work/result; sleep 60"

row_text() { tmux_ capture-pane -p -t field | sed -n "${1}p"; }
cursor() { tmux_ display -p -t field '#{cursor_y} #{cursor_x}'; }

# Waits until the field's row shows text and the cursor stands on edit
# position pos of the field (tmux counts rows and columns from 0).
expect_field() {
    local text=$1 pos=$2 what=$3
    local want_row="$indent$text" want_cursor="$((field_row - 1)) $((field_col + pos - 2))"
    for _ in $(seq 200); do
        if [[ $(row_text $field_row) == "$want_row" && $(cursor) == "$want_cursor" ]]; then return 0; fi
        sleep 0.05
    done
    echo "FAIL after $what: expected '$want_row' with the cursor at $want_cursor"
    echo "     got      '$(row_text $field_row)' with the cursor at $(cursor)"
    tmux_ capture-pane -p -t field
    exit 1
}

expect_field "alpha beta gamma" 1 "start"

# key (a tmux key name, or "text:" and characters typed as they are), the
# field's text after it, the edit position after it.
steps=(
    "C-Right|alpha beta gamma|6"
    "C-Right|alpha beta gamma|11"
    "DC|alpha betagamma|11"
    "IC|alpha betagamma|11"
    "text:-|alpha beta-gamma|12"
    "C-Left|alpha beta-gamma|11"
    "C-Left|alpha beta-gamma|6"
    "BSpace|alph beta-gamma|5"
    "IC|alph beta-gamma|5"
    "text:Z|alphZbeta-gamma|6"
    "Home|alphZbeta-gamma|1"
    "text:A|AlphZbeta-gamma|2"
    "End|AlphZbeta-gamma|16"
    "text:!|AlphZbeta-gamma!|17"
)
for step in "${steps[@]}"; do
    IFS='|' read -r key text pos <<<"$step"
    if [[ $key == text:* ]]; then
        tmux_ send-keys -t field -l "${key#text:}"
    else
        tmux_ send-keys -t field "$key"
    fi
    expect_field "$text" "$pos" "$key"
done

tmux_ send-keys -t field Enter
for _ in $(seq 200); do
    [[ -s $work/result ]] && break
    sleep 0.05
done
expected=$'text=AlphZbeta-gamma!\nendkey=13\nwidth=30'
actual=$(cat "$work/result" 2>/dev/null || true)
if [[ $actual != "$expected" ]]; then
    echo "FAIL: the probe returned"
    echo "$actual"
    echo "expected"
    echo "$expected"
    exit 1
fi
echo "PASS: the field editor edited its field in the terminal"
