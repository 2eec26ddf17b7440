# Helpers for the end-to-end tests: a play folder with stand-in games, the
# program in a tmux pane, polling the pane for an expected screen, and the
# screen as text and as a map of attributes.
#
# A test script sources this file with the program and the build directory
# as its arguments: bash some_test.sh <path-to-kombi> <build-dir>.

set -u
export LC_ALL=C.UTF-8

KOMBI=$(realpath "$1")
BUILD=$(realpath "$2")
PANE_CELLS="$BUILD/tests/pane_cells"
SOCKET="kombi-e2e-$$-$RANDOM"
WORK=$(mktemp -d)
PLAY="$WORK/play"
mkdir -p "$PLAY"
FAILURES=0
TMUX_CMD=(tmux -L "$SOCKET" -f /dev/null)

cleanup() {
    "${TMUX_CMD[@]}" kill-server 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

[ -x "$PANE_CELLS" ] || { echo "missing $PANE_CELLS"; exit 1; }

fail() {
    echo "FAIL: $*"
    FAILURES=$((FAILURES + 1))
}

pass() { echo "ok: $*"; }

finish() {
    if [ "$FAILURES" -ne 0 ]; then
        echo "$FAILURES check(s) failed"
        exit 1
    fi
    echo "all checks passed"
}

# The game directories "dükat" and "venda", each with its stand-in program,
# which records where it ran.
make_play_folder() {
    # The pane's shell stays in the folder: only its contents are made anew.
    rm -rf "${PLAY:?}"/* "$WORK"/ran-*
    mkdir -p "$PLAY/dükat" "$PLAY/venda"
    local game dir
    for game in duekat:dükat venda:venda; do
        dir=${game#*:}
        printf '#!/bin/sh\npwd > "%s/ran-%s"\n' "$WORK" "${game%%:*}" > "$PLAY/$dir/${game%%:*}"
        chmod +x "$PLAY/$dir/${game%%:*}"
    done
}

# A shell in a pane of the given size, in the play folder. The program is
# then run from it, so that the terminal's modes can be read before and after.
PANES=0
open_pane() {
    local cols=$1 rows=$2
    # Each pane gets a server of its own: a server being killed may still
    # answer on its socket for a moment.
    "${TMUX_CMD[@]}" kill-server 2>/dev/null
    PANES=$((PANES + 1))
    SOCKET="kombi-e2e-$$-$RANDOM-$PANES"
    TMUX_CMD=(tmux -L "$SOCKET" -f /dev/null)
    "${TMUX_CMD[@]}" new-session -d -x "$cols" -y "$rows" -c "$PLAY" \
        "env -u NO_COLOR -u COLORTERM XDG_DATA_HOME='$WORK/data' PS1='$ ' bash --norc --noprofile"
    "${TMUX_CMD[@]}" set-option -g window-size manual >/dev/null
    wait_for_text '^\$' 5 || fail "no shell prompt in the pane"
}

# Runs the program (or the command given) from the pane's shell: its pid,
# exit status and the terminal's modes before and after go into the work
# folder.
run_program() {
    local command="\"$KOMBI\""
    [ $# -gt 0 ] && command="$*"
    rm -f "$WORK/pid" "$WORK/status" "$WORK/stty-before" "$WORK/stty-after"
    "${TMUX_CMD[@]}" send-keys "clear; stty -g > '$WORK/stty-before'; sh -c 'echo \$\$ > \"$WORK/pid\"; exec $command'; echo \$? > '$WORK/status.tmp'; stty -g > '$WORK/stty-after'; mv '$WORK/status.tmp' '$WORK/status'" Enter
}

send() { "${TMUX_CMD[@]}" send-keys "$@"; }

pane_text() { "${TMUX_CMD[@]}" capture-pane -p; }
pane_attributes() { "${TMUX_CMD[@]}" capture-pane -p -e -N | "$PANE_CELLS"; }
pane_flag() { "${TMUX_CMD[@]}" display-message -p "#{$1}"; }

# Every wait below is for a state the program reaches (none checks that
# something does not happen), so its bound is what a loaded machine may
# need, E2E_PATIENCE times the seconds the test names; a run that reaches
# the state waits no longer for it.
E2E_PATIENCE=${E2E_PATIENCE:-4}
deadline_in() { echo $(($(date +%s%N) + $1 * E2E_PATIENCE * 1000000000)); }

# Polls until a line of the pane matches the pattern (grep -E), at most the
# given number of seconds.
wait_for_text() {
    local pattern=$1 seconds=${2:-5} deadline
    deadline=$(deadline_in "$seconds")
    while [ "$(date +%s%N)" -lt "$deadline" ]; do
        pane_text | grep -Eq -- "$pattern" && return 0
        sleep 0.05
    done
    return 1
}

# Polls until row (counted from 1) has the attribute at col; the attribute
# may be a pattern ("7?": a blank's background, whatever its foreground).
wait_for_attribute() {
    local row=$1 col=$2 attr=$3 seconds=${4:-5} deadline line
    deadline=$(deadline_in "$seconds")
    while [ "$(date +%s%N)" -lt "$deadline" ]; do
        line=$(pane_attributes | sed -n "${row}p")
        # shellcheck disable=SC2053
        [[ ${line:$(((col - 1) * 2)):2} == $attr ]] && return 0
        sleep 0.05
    done
    return 1
}

wait_for_exit() {
    local seconds=${1:-5} deadline
    deadline=$(deadline_in "$seconds")
    while [ "$(date +%s%N)" -lt "$deadline" ]; do
        [ -f "$WORK/status" ] && return 0
        sleep 0.05
    done
    return 1
}

exit_status() { cat "$WORK/status" 2>/dev/null; }

# The terminal's modes as the pane's shell reads them, into the file: once
# the shell has run the command (the file is moved into place whole), not
# after a guess at the time that takes.
pane_stty() {
    local file=$1 deadline
    rm -f "$file" "$file.tmp"
    send "stty -g > '$file.tmp' && mv '$file.tmp' '$file'" Enter
    deadline=$(deadline_in 10)
    while [ ! -s "$file" ] && [ "$(date +%s%N)" -lt "$deadline" ]; do sleep 0.05; done
}

# The terminal after the program: the user's modes, the cursor visible, no
# mouse reporting.
check_terminal_given_back() {
    local what=$1
    if cmp -s "$WORK/stty-before" "$WORK/stty-after"; then pass "$what: terminal modes as before"
    else fail "$what: terminal modes differ: $(cat "$WORK/stty-before") / $(cat "$WORK/stty-after")"; fi
    [ "$(pane_flag cursor_flag)" = 1 ] && pass "$what: cursor visible" || fail "$what: cursor hidden"
    [ "$(pane_flag mouse_any_flag)$(pane_flag mouse_button_flag)$(pane_flag mouse_standard_flag)" = 000 ] \
        && pass "$what: no mouse reporting" || fail "$what: mouse reporting still on"
}

# The shell's screen back after the program: the terminal off its alternate
# screen, nothing of the picture left on the shell's.
check_shell_screen_back() {
    local what=$1
    [ "$(pane_flag alternate_on)" = 0 ] && pass "$what: off the alternate screen" \
        || fail "$what: still on the alternate screen"
    if pane_text | grep -q '[░▒▓═║]'; then fail "$what: the picture is still on the shell's screen"
    else pass "$what: nothing of the picture on the shell's screen"; fi
}

# --- the expected screen -------------------------------------------------------
# EXPECT_TEXT[r] holds row r as 80 characters, EXPECT_ATTR[r] as 80 two-digit
# attributes, rows counted from 1.

declare -a EXPECT_TEXT EXPECT_ATTR

repeat() {
    local text=$1 count=$2 out=""
    while [ "$count" -gt 0 ]; do out+=$text; count=$((count - 1)); done
    printf '%s' "$out"
}

expect_fill() {  # row col height width char attr
    local row=$1 col=$2 height=$3 width=$4 char=$5 attr=$6 r
    for ((r = row; r < row + height; r++)); do
        expect_text "$r" "$col" "$(repeat "$char" "$width")" "$attr"
    done
}

expect_text() {  # row col text attr
    local row=$1 col=$2 text=$3 attr=$4 line=${EXPECT_TEXT[$1]} attrs=${EXPECT_ATTR[$1]}
    local n=${#text}
    EXPECT_TEXT[row]="${line:0:col-1}$text${line:col-1+n}"
    EXPECT_ATTR[row]="${attrs:0:(col-1)*2}$(repeat "$attr" "$n")${attrs:(col-1+n)*2}"
}

expect_attr() {  # row col width attr
    local row=$1 col=$2 width=$3 attr=$4 attrs=${EXPECT_ATTR[$1]}
    EXPECT_ATTR[row]="${attrs:0:(col-1)*2}$(repeat "$attr" "$width")${attrs:(col-1+width)*2}"
}

expect_double_box() {  # row col height width attr
    local row=$1 col=$2 height=$3 width=$4 attr=$5 r
    expect_text "$row" "$col" "╔$(repeat ═ $((width - 2)))╗" "$attr"
    for ((r = row + 1; r < row + height - 1; r++)); do
        expect_text "$r" "$col" "║$(repeat ' ' $((width - 2)))║" "$attr"
    done
    expect_text $((row + height - 1)) "$col" "╚$(repeat ═ $((width - 2)))╝" "$attr"
}

# The title screen: ░ in black on cyan, the double frame in 70h on rows 2-5,
# the title bar in bright white on black. The credit line's text is left to
# the program; its row is checked for the frame and the colours.
expect_title_screen() {
    local r
    for ((r = 1; r <= 25; r++)); do
        EXPECT_TEXT[r]=$(repeat ░ 80)
        EXPECT_ATTR[r]=$(repeat 30 80)
    done
    expect_double_box 2 3 4 77 70
    expect_text 3 15 "      DÜKAT 7000 und VENDA-Spiel  Kombi-Pack      " 0f
}

# The game menu over the title screen with the bar on item (1-3).
expect_menu() {
    local item=$1
    expect_title_screen
    expect_double_box 8 10 5 65 70
    expect_text 8 37 "[ Spiele ]" 70
    expect_text 9 28 "DÜKAT 7000 : Ein Aktienspiel " 70
    expect_text 10 28 "VENDA      : Ein Händlerspiel" 70
    expect_text 11 39 "<Ende>" 70
    expect_fill 9 8 4 2 ' ' 00
    expect_fill 13 8 1 65 ' ' 00
    expect_attr $((8 + item)) 11 63 0f
}

# Compares the pane with the expected screen, cell by cell: the character,
# and the attribute (for a blank only its background and blink, since a
# blank's foreground cannot be seen). Row 4 between the frame sides is the
# credit line, compared for its colours only.
# Where the picture stands in the pane: the pane's rows above it and columns
# left of it, and the picture's rows it shows.
PICTURE_TOP=0
PICTURE_LEFT=0
PICTURE_FIRST_ROW=1
PICTURE_LAST_ROW=25
picture_at() {  # top left [first-row last-row]
    PICTURE_TOP=$1 PICTURE_LEFT=$2 PICTURE_FIRST_ROW=${3:-1} PICTURE_LAST_ROW=${4:-25}
}
# The pane's row and column of a picture cell.
pane_row() { echo $((PICTURE_TOP + $1 - PICTURE_FIRST_ROW + 1)); }
pane_col() { echo $((PICTURE_LEFT + $1)); }

# What the pane shows around the picture (as picture_at places it), blanks
# left out: empty where all of it is blank.
text_around_picture() {
    local outside="" row=0 line last=$((PICTURE_TOP + PICTURE_LAST_ROW - PICTURE_FIRST_ROW + 1))
    while IFS= read -r line; do
        row=$((row + 1))
        if [ "$row" -gt "$PICTURE_TOP" ] && [ "$row" -le "$last" ]; then
            outside+=${line:0:PICTURE_LEFT}${line:PICTURE_LEFT+80}
        else
            outside+=$line
        fi
    done < <(pane_text)
    printf '%s' "${outside// /}"
}

# An SGR mouse report into the pane: button code, column, row, M (press or
# motion) or m (release).
mouse_report() {
    local bytes hex="" i
    bytes=$(printf '\033[<%s;%s;%s%s' "$1" "$2" "$3" "$4")
    for ((i = 0; i < ${#bytes}; i++)); do hex+=" $(printf '%02x' "'${bytes:i:1}")"; done
    # shellcheck disable=SC2086
    "${TMUX_CMD[@]}" send-keys -H $hex
}

check_screen() {
    local what=$1 text attrs r c want got want_attr got_attr bad=0 report=""
    text=$(pane_text)
    attrs=$(pane_attributes)
    for ((r = PICTURE_FIRST_ROW; r <= PICTURE_LAST_ROW; r++)); do
        local got_line want_line got_attrs at
        at=$(pane_row "$r")
        got_line=$(sed -n "${at}p" <<<"$text")
        got_line=${got_line:PICTURE_LEFT:80}
        got_line="$got_line$(repeat ' ' $((80 - ${#got_line})))"
        got_attrs=$(sed -n "${at}p" <<<"$attrs")
        got_attrs=${got_attrs:PICTURE_LEFT*2}
        want_line=${EXPECT_TEXT[r]}
        for ((c = 1; c <= 80; c++)); do
            want=${want_line:c-1:1}
            got=${got_line:c-1:1}
            want_attr=${EXPECT_ATTR[r]:(c-1)*2:2}
            got_attr=${got_attrs:(c-1)*2:2}
            if [ "$r" -eq 4 ] && [ "$c" -gt 3 ] && [ "$c" -lt 79 ]; then
                want=$got
            fi
            if [ "$want" != "$got" ]; then
                bad=$((bad + 1)); report+=" ($r,$c): '$got' not '$want';"
            elif [ "$want" = " " ] && [ "${want_attr:0:1}" != "${got_attr:0:1}" ]; then
                bad=$((bad + 1)); report+=" ($r,$c) blank: $got_attr not $want_attr;"
            elif [ "$want" != " " ] && [ "$want_attr" != "$got_attr" ]; then
                bad=$((bad + 1)); report+=" ($r,$c) '$got': $got_attr not $want_attr;"
            fi
            [ "$bad" -ge 12 ] && break 2
        done
    done
    if [ "$bad" -eq 0 ]; then
        pass "$what: every cell as expected"
    else
        fail "$what:$report"
        echo "--- the pane:"; echo "$text"; echo "--- its attributes:"; echo "$attrs"
    fi
}

# Waits for the bar on the row of an item (1-3), for up to $2 seconds (5 if
# not given): column 41 holds a letter of every item.
wait_for_bar() {
    wait_for_attribute "$(pane_row $((8 + $1)))" "$(pane_col 41)" 0f "${2:-5}"
}
