#!/usr/bin/env bash
# kombi.exe under Wine in a tmux pane: the title screen and the game menu cell
# by cell as the memory machine shows them after the same keys, the bar moved with the cursor keys, Esc,
# Enter on each game with stand-ins that record the folder they ran in, the
# real games of the pack, a missing game directory, the mouse, the picture
# centred in Windows' own 120 x 30 and one row short at 80 x 24, a console
# too small, and the console given back each time.
# Usage: launcher_test.sh CROSS_BUILD HOST_BUILD
# shellcheck source=tests/windows/pane_lib.sh
source "$(dirname "$0")/pane_lib.sh" "$1" "$2"

MEMORY_SCREEN=$host_build/tests/windows_memory_screen
STANDIN=$cross_build/tests/standin.exe
CONSOLE_STATE=$cross_build/tests/console_state.exe

# The launcher and the game directories, each with a stand-in that writes the
# folder it ran in to "ran" there and ends with status 7.
make_windows_play_folder() {
    rm -rf "${PLAY:?}"/*
    cp "$KOMBI" "$PLAY/kombi.exe"
    cp "$CONSOLE_STATE" "$PLAY/console_state.exe"
    mkdir -p "$PLAY/dükat" "$PLAY/venda"
    cp "$STANDIN" "$PLAY/dükat/duekat.exe"
    cp "$STANDIN" "$PLAY/venda/venda.exe"
}

# kombi.exe under console_state.exe, which notes the console's modes and
# cursor before and after it in "console-state". Wine's console gives the
# terminal its modes back as it ends itself, a moment after the program's
# end: the run waits for that state (ten seconds at most) before the shell
# reads the modes, which otherwise it may read while they are still Wine's.
# Ctrl+C is the program's (Wine makes it a console event): the run lives on.
cat >"$WORK/wine-kombi.sh" <<EOF
trap : INT
wine console_state.exe kombi.exe
status=\$?
tries=0
while [ "\$(stty -g)" != "\$(cat '$WORK/stty-before')" ] && [ \$tries -lt 200 ]; do
    sleep 0.05
    tries=\$((tries + 1))
done
exit \$status
EOF
run_kombi() { run_program "sh \"$WORK/wine-kombi.sh\""; }

# The screen to expect: the launcher's on the memory machine after the same
# keys, cell by cell (check_screen compares).
expect_memory_screen() {
    local lines r
    mapfile -t lines < <("$MEMORY_SCREEN" "$@")
    [ "${#lines[@]}" = 50 ] || fail "the memory machine's screen: ${#lines[@]} lines"
    for ((r = 1; r <= 25; r++)); do
        EXPECT_TEXT[r]=${lines[r - 1]}
        EXPECT_ATTR[r]=${lines[r + 24]}
    done
}

# Wine starts in a second or two, once its server runs.
wait_for_menu() {
    wait_for_bar 1 || wait_for_bar 1 || fail "no menu with the bar on the first item"
    wait_for_console_taken "$(pane_flag pane_tty)" 5 || fail "the terminal stays in line mode"
}

# The console after the program: its modes and cursor as before, the
# terminal's modes as before, the cursor visible, and the shell's prompt again
# in a line of its own (a game's own end puts it there; the stand-ins write
# nothing, so their prompt follows the picture's text cursor).
check_console_state() {
    local what=$1 before after
    before=$(sed -n 1p "$PLAY/console-state" 2>/dev/null)
    after=$(sed -n 2p "$PLAY/console-state" 2>/dev/null)
    if [ -n "$before" ] && [ "$before" = "$after" ]; then pass "$what: the console's modes and cursor as before"
    else fail "$what: the console's modes and cursor: '$before' before, '$after' after"; fi
}
check_console_given_back() {
    local what=$1
    check_console_state "$what"
    check_terminal_given_back "$what"
    wait_for_text '^\$ *$' 5 && pass "$what: the shell again" || fail "$what: no shell prompt"
}
check_console_given_back_to_game() {
    check_console_state "$1"
    check_terminal_given_back "$1"
    wait_for_text '^\$ ' 5 && pass "$1: the shell again" || fail "$1: no shell prompt"
}

# --- the screens, the bar and Esc ---------------------------------------------------
make_windows_play_folder
open_pane 80 25
run_kombi
wait_for_menu
expect_memory_screen
check_screen "menu, bar on item 1, as on the memory machine"
send Down
wait_for_bar 2 && pass "Down moves the bar to item 2" || fail "bar not on item 2 after Down"
expect_memory_screen Down
check_screen "menu, bar on item 2, as on the memory machine"
send Up
wait_for_bar 1 && pass "Up moves it back" || fail "bar not back on item 1"
send Escape
wait_for_exit 10 || fail "Esc did not end the launcher"
[ "$(exit_status)" = 0 ] && pass "Esc ends with status 0" || fail "Esc: status $(exit_status)"
[ ! -e "$PLAY/dükat/ran" ] && [ ! -e "$PLAY/venda/ran" ] || fail "Esc started a game"
check_console_given_back "after Esc"
pane_text | grep -q "DÜKAT 7000 und VENDA-Spiel" && pass "the title screen stays after the end" ||
    fail "the last picture is gone after the end"

# --- Enter on each game ---------------------------------------------------------------
choose() {  # directory keys...
    local directory=$1
    shift
    make_windows_play_folder
    run_kombi
    wait_for_menu
    local key
    for key in "$@"; do send "$key"; done
    wait_for_exit 10 || fail "$directory: the launcher did not end"
    [ "$(exit_status)" = 7 ] && pass "$directory: the launcher ends with the game's status" ||
        fail "$directory: status $(exit_status), not the game's 7"
    if [ -f "$PLAY/$directory/ran" ]; then
        grep -q "\\\\$directory\$" "$PLAY/$directory/ran" && pass "$directory: the game ran in its directory" ||
            fail "$directory: the game ran in $(cat "$PLAY/$directory/ran")"
    else
        fail "$directory: the game did not run"
    fi
    check_console_given_back_to_game "after $directory"
}
choose venda Down Enter
choose dükat Enter

# --- a missing game directory -----------------------------------------------------------
make_windows_play_folder
rm -rf "$PLAY/venda"
run_kombi
wait_for_menu
send Down Enter
wait_for_exit 10 || fail "missing directory: the launcher did not end"
[ "$(exit_status)" = 76 ] && pass "a missing directory ends with 76" || fail "missing directory: status $(exit_status)"
# The report's rows have scrolled up by the time the shell is back.
"${TMUX_CMD[@]}" capture-pane -p -S -25 | grep -q "^Error 76 at pgm-ctr: LAUNCH" &&
    pass "the report was on the screen" || fail "no report on the screen"
pane_text | grep -q 'kombi: error 76, path not found: there is no directory "venda" in' &&
    pass "the words after the report" || fail "no words on the console after the report"
check_console_given_back "after error 76"

# --- a missing program, and one Windows cannot start -------------------------------------
start_fails() {  # status words...: VENDA chosen with venda.exe as the caller left it
    local status=$1 words=$2
    run_kombi
    wait_for_menu
    send Down Enter
    wait_for_exit 10 || fail "error $status: the launcher did not end"
    [ "$(exit_status)" = "$status" ] && pass "error $status: the status" || fail "error $status: status $(exit_status)"
    # The words wrap at the console's width.
    pane_text | tr -d '\n' | grep -Eq -- "$words" && pass "error $status: the words after the report" ||
        fail "error $status: no words \"$words\" on the console"
    check_console_given_back "after error $status"
}
make_windows_play_folder
rm "$PLAY/venda/venda.exe"
start_fails 53 'kombi: error 53, file not found: there is no program "venda.exe" in Z:.*venda'
make_windows_play_folder
echo "no program" >"$PLAY/venda/venda.exe"
start_fails 75 'kombi: error 75, the program cannot be started: the program "venda.exe" in Z:.*venda cannot be started: [^%]*venda\.exe'

# --- words for a fatal error alone ----------------------------------------------------------
# A program's own line that reads like a fatal error's report is no report: an
# ordinary end with the same status says nothing more.
for how in fatal lookalike; do
    make_windows_play_folder
    cp "$cross_build/tests/error_probe.exe" "$PLAY/"
    run_program "wine error_probe.exe $how"
    wait_for_exit 10 || fail "$how: the probe did not end"
    [ "$(exit_status)" = 53 ] && pass "$how: status 53" || fail "$how: status $(exit_status)"
    told=no
    pane_text | grep -q '^error_probe: error 53, file not found' && told=yes
    want=$([ "$how" = fatal ] && echo yes || echo no)
    [ "$told" = "$want" ] && pass "$how: words below the report: $told" || fail "$how: words told: $told"
done

# --- the real pack, from anywhere with --demo -----------------------------------------------
make_windows_play_folder
run_program "wine '$cross_build/pack/kombi.exe' --demo"
wait_for_menu
send Down Enter
wait_for_text 'Willkommen im Kontor' 10 && pass "--demo: VENDA starts from the pack" || fail "--demo: VENDA's greeting did not show"
[ ! -e "$PLAY/venda/ran" ] || fail "--demo: the stand-in of the current folder ran"
open_pane 80 25  # the game goes with the pane

# --- the mouse -------------------------------------------------------------------------------
# Wine's console in a terminal reports no mouse: the probe puts the console's
# own records into its input, a turn of the wheel and a quick click.
make_windows_play_folder
cp "$cross_build/tests/mouse_probe.exe" "$PLAY/"
run_program "wine mouse_probe.exe mouse-result"
wait_for_exit 10 || { fail "the mouse probe did not end"; send Escape; wait_for_exit 5; }
expected=$'reset=-1\nbuttons=3\npresent=-1\nrow=5\ncol=10\nwait=1'
[ "$(cat "$PLAY/mouse-result" 2>/dev/null)" = "$expected" ] &&
    pass "the click: left button at row 5, column 10, the wheel ignored; a mouse with 3 buttons" ||
    fail "the mouse probe reported: $(tr '\n' ' ' <"$PLAY/mouse-result" 2>/dev/null)"

# --- a blinking cell ---------------------------------------------------------------------------
# The console cannot blink: its bit 7 brightens the background. "Blink" in 9Eh
# shows yellow on the dark blue, and every 16 frames the text is hidden.
make_windows_play_folder
cp "$cross_build/tests/blink_probe.exe" "$PLAY/"
run_program "wine blink_probe.exe"
wait_for_attribute 3 5 1e 10 && pass "blinking: the text shows on the dark background" || fail "blinking: no 1e at row 3"
wait_for_attribute 3 5 11 2 && pass "blinking: and is hidden again" || fail "blinking: the text never hides"
wait_for_attribute 3 5 1e 2 && pass "blinking: and shows again" || fail "blinking: the text does not come back"
send x
wait_for_exit 10 || fail "the blink probe did not end"

# --- the vertical retrace -------------------------------------------------------------------
# A program that waits for bit 3 of the status port sees it come each frame.
make_windows_play_folder
cp "$cross_build/tests/retrace_probe.exe" "$PLAY/"
run_program "wine retrace_probe.exe"
wait_for_text 'retrace: 10 frames' 10 && pass "the vertical retrace: each wait ends" || fail "the vertical retrace: $(pane_text | sed -n 2p)"
send x
wait_for_exit 10 || fail "the retrace probe did not end"

# --- a crash and an abort -------------------------------------------------------------------
for how in crash abort; do
    make_windows_play_folder
    cp "$cross_build/tests/crash_probe.exe" "$PLAY/"
    run_program "wine console_state.exe 'crash_probe.exe $how'"
    wait_for_exit 20 || fail "$how: the probe did not end"
    [ "$(exit_status)" != 0 ] && pass "$how: ends with a failure ($(exit_status))" || fail "$how: status 0"
    check_console_state "after a $how"
done

# The menu in a console of the given size, where the picture stands in it
# (picture_at's top, left, first and last row), then Esc.
menu_in_console() {  # columns rows top left first-row last-row
    make_windows_play_folder
    open_pane "$1" "$2"
    run_kombi
    picture_at "$3" "$4" "$5" "$6"
    wait_for_menu
    expect_memory_screen
    check_screen "$1 x $2: the menu, rows $5-$6 from the window's row $(($3 + 1)), column $(($4 + 1))"
    send Escape
    wait_for_exit 10 || fail "$1 x $2: Esc did not end"
    check_console_given_back "$1 x $2"
    picture_at 0 0
}

# --- the console as Windows 10 and 11 open it: 120 x 30 ---------------------------------------
# The picture centred, the mouse counted from its corner, a press outside it no click.
menu_in_console 120 30 2 20 1 25  # (30 - 25) / 2 rows above, (120 - 80) / 2 columns left
make_windows_play_folder
cp "$cross_build/tests/mouse_probe.exe" "$PLAY/"
run_program "wine mouse_probe.exe mouse-result 7 30 1 1"
wait_for_exit 10 || { fail "120 x 30: the mouse probe did not end"; send Escape; wait_for_exit 5; }
expected=$'reset=-1\nbuttons=3\npresent=-1\nrow=5\ncol=10\nwait=1'
[ "$(cat "$PLAY/mouse-result" 2>/dev/null)" = "$expected" ] &&
    pass "120 x 30: a click on the window's row 7, column 30 is the picture's row 5, column 10; a press outside none" ||
    fail "120 x 30: the mouse probe reported: $(tr '\n' ' ' <"$PLAY/mouse-result" 2>/dev/null)"

# --- 80 x 24: a row given way ------------------------------------------------------------------
menu_in_console 80 24 0 0 1 24

# --- too small a console --------------------------------------------------------------------
make_windows_play_folder
open_pane 80 23
run_kombi
wait_for_text 'needs a console window of at least 80 x 24; this one is 80 x 23' 10 &&
    pass "80 x 23: the size message" || fail "80 x 23: no size message"
send Escape
wait_for_exit 10 || fail "80 x 23: Esc did not end"
[ "$(exit_status)" = 130 ] && pass "80 x 23: Esc ends with 130" || fail "80 x 23: status $(exit_status)"
check_console_given_back "after the size message"
make_windows_play_folder
run_kombi
wait_for_text 'needs a console window of at least 80 x 24' 10 || fail "80 x 23: no size message the second time"
send C-c
wait_for_exit 10 || fail "80 x 23: Ctrl+C did not end"
[ "$(exit_status)" = 130 ] && pass "80 x 23: Ctrl+C ends with 130" || fail "80 x 23, Ctrl+C: status $(exit_status)"
check_console_given_back "after Ctrl+C at the size message"

finish
