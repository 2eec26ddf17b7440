# The pack as players find their terminals, with the real games: at 80 x 24
# (a terminal that does not grow) the launcher shows 24 of its rows and the
# pack plays through a game and back; at 120 x 40 the picture stands centred
# and the mouse hits what it points at; Ctrl+C on a terminal too small ends
# `make` without make's error line. Every run enters the alternate screen
# once, keeps it over the hand-overs and leaves it once at the end, when the
# shell's screen comes back as it was.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/pack_play.sh"

SOURCE_DIR=$(sed -n 's/^CMAKE_HOME_DIRECTORY:[A-Z]*=//p' "$BUILD/CMakeCache.txt")

# Everything the pane's programs write, from here on, into a file.
record_output() {
    rm -f "$WORK/output"
    "${TMUX_CMD[@]}" pipe-pane -o "cat >> '$WORK/output'"
}
count_in_output() { grep -aoF -- "$1" "$WORK/output" | wc -l; }

# The shell's own screen, as it was before the run, with the run's result below.
run_pack_with_marker() {
    send "clear; echo 'the shell was here'" Enter
    wait_for_text '^the shell was here' 5 || fail "no marker on the shell's screen"
    rm -f "$WORK/status"
    send "./kombi; echo \$? > '$WORK/status'" Enter
}

check_shell_screen_as_before() {  # what
    check_shell_screen_back "$1"
    pane_text | head -n 1 | grep -q '^the shell was here' && pass "$1: the shell's screen as it was before" \
        || fail "$1: the shell's screen is not as before: $(pane_text | head -n 3 | tr '\n' '|')"
    [ "$(count_in_output $'\e[?1049h')" = 1 ] && [ "$(count_in_output $'\e[?1049l')" = 1 ] \
        && pass "$1: the alternate screen entered once and left once" \
        || fail "$1: the alternate screen entered $(count_in_output $'\e[?1049h') times, left $(count_in_output $'\e[?1049l') times"
}

# --- 80 x 24: the launcher, DÜKAT to the end of its year, VENDA, the way back --
make_pack_folder
open_pane 80 24
record_output
run_pack_with_marker
picture_at 0 0 1 24
wait_for_bar 1 || fail "80 x 24: no menu"
expect_menu 1
check_screen "80 x 24: the launcher's rows 1-24"
[ "$(pane_flag alternate_on)" = 1 ] && pass "80 x 24: on the alternate screen" || fail "80 x 24: not on the alternate screen"

play_the_pack "80 x 24"
end_the_pack "80 x 24"
check_shell_screen_as_before "80 x 24, after <Ende>"

# --- 120 x 40: centred, the mouse counted from the picture's corner ------------
make_pack_folder
open_pane 120 40
record_output
run_pack_with_marker
picture_at 7 20  # (40 - 25) / 2 rows above, (120 - 80) / 2 columns left
wait_for_bar 1 || fail "120 x 40: no menu"
expect_menu 1
check_screen "120 x 40: the picture centred"
outside=$(text_around_picture)
[ -z "$outside" ] && pass "120 x 40: blank around the picture" || fail "120 x 40: around the picture: '$outside'"
send Enter
if into_game "120 x 40: DÜKAT" Anna "Monat 1 von 12"; then
    [ "$(pane_text | sed -n 8p | cut -c21-100 | grep -c 'DÜKAT 7000: Ein Aktienspiel')" = 1 ] \
        && pass "120 x 40: the game's picture centred too" || fail "120 x 40: the game's title not on the picture's row 1"
    # "Nächster Monat" in the menu of the exchange is the picture's row 7 and
    # its columns 60-73: the pane's row 14, columns 80-93. A right click chooses.
    mouse_report 2 5 14 M  # pressed left of the picture, on that row
    mouse_report 34 86 14 M
    mouse_report 2 86 14 m
    sleep 0.5
    pane_text | grep -q "Monat 1 von 12" && pass "120 x 40: a press outside the picture is no click" \
        || fail "120 x 40: a press outside the picture chose in the menu"
    mouse_report 2 86 14 M
    mouse_report 2 86 14 m
    next_month_then_end "120 x 40"
fi
wait_for_bar 1 || fail "120 x 40: the way back from DÜKAT"
"${TMUX_CMD[@]}" resize-window -x 100 -y 30
picture_at 2 10
wait_for_bar 1 || fail "100 x 30: no menu"
expect_menu 1
check_screen "resized to 100 x 30: centred anew"
send Up Enter  # <Ende>
wait_for_exit 10 || fail "100 x 30: <Ende> did not end the pack"
check_shell_screen_as_before "100 x 30, after <Ende>"

# --- make on a terminal too small: Ctrl+C ends it without make's error line -----
# The recipe of make run and make run-web, with the launcher as the program
# it runs; a server that the terminal's Ctrl+C ends, as run-web's; and a
# program that fails, which make still reports.
cat > "$WORK/runs.mk" <<MAKE
launcher:
	@exec bash tools/make-ends-as.sh sh -c "cd '$PLAY' && exec ./kombi"
server:
	@exec bash tools/make-ends-as.sh sleep 600
failing:
	@exec bash tools/make-ends-as.sh sh -c 'exit 3'
MAKE
for target in launcher server server server failing; do
    open_pane 80 23
    rm -f "$WORK/status"
    # The shell that notes make's status outlives a Ctrl+C; make gets the signal's default.
    send "clear; bash -c \"trap : INT; env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -s -f '$WORK/runs.mk' -C '$SOURCE_DIR' $target; echo \\\$? > '$WORK/status'\"" Enter
    case $target in
        launcher) wait_for_text "needs a terminal of at least 80 x 24" 10 || fail "make launcher: no size message" ;;
        server) sleep 0.5 ;;
    esac
    [ "$target" != failing ] && send C-c
    wait_for_exit 10 || { fail "make $target: did not end"; continue; }
    want=130
    [ "$target" = failing ] && want=2
    [ "$(exit_status)" = "$want" ] && pass "make $target: status $want" || fail "make $target: status $(exit_status)"
    if [ "$target" = failing ]; then
        # Its line may be wrapped: the pane's lines joined.
        "${TMUX_CMD[@]}" capture-pane -p -J | grep -Eq "make(\[[0-9]+\])?: \*\*\*.*Error 3" \
            && pass "make failing: a failure still reported by make" \
            || fail "make failing: no error line for a failure: $(pane_text | tr -s ' \n' ' ')"
    else
        "${TMUX_CMD[@]}" capture-pane -p -J | grep -Eq "make(\[[0-9]+\])?: \*\*\*" && fail "make $target: make's error line: $(pane_text | grep 'make:')" \
            || pass "make $target: no error line from make"
    fi
done

finish
