# The pack in xterm as it comes, under Xvfb, driven with xdotool: at its
# default 80 x 24, which it keeps (a request to grow is a window operation,
# off by default), the launcher, both games and the way back play to the
# end; at 120 x 40 the picture stands centred and a click of the mouse on a
# menu item hits it; after <Ende> the shell's screen is back as it was.
#
# xterm is given one resource beyond its defaults: a key (Ctrl+Shift+F12)
# that prints its screen as text to a file, which is how the test reads it.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/pack_play.sh"

for tool in Xvfb xterm xdotool; do
    command -v "$tool" >/dev/null || { echo "missing $tool (tools/setup.sh installs it)"; exit 1; }
done

SCREEN="$WORK/screen"
XVFB_PID=""
XTERM_PID=""
stop_x() {
    [ -n "$XTERM_PID" ] && kill "$XTERM_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    cleanup
}
trap stop_x EXIT

# An X server of its own, on the first free display.
exec 5>"$WORK/display"
Xvfb -displayfd 5 -nolisten tcp -screen 0 1600x1200x24 >/dev/null 2>&1 &
XVFB_PID=$!
exec 5>&-
deadline=$(deadline_in 10)
until [ -s "$WORK/display" ] || [ "$(date +%s%N)" -ge "$deadline" ]; do sleep 0.05; done
[ -s "$WORK/display" ] || { echo "Xvfb did not start"; exit 1; }
display=$(head -n 1 "$WORK/display")
export DISPLAY=":$display"

# An xterm of the given size (none: its default), running a shell in the
# play folder; ROWS is how many rows it shows.
WINDOW=""
ROWS=24
open_xterm() {  # [columns rows]
    [ -n "$XTERM_PID" ] && kill "$XTERM_PID" 2>/dev/null && wait "$XTERM_PID" 2>/dev/null
    local geometry=()
    [ $# -eq 2 ] && geometry=(-geometry "$1x$2") && ROWS=$2
    [ $# -eq 2 ] || ROWS=24
    (cd "$PLAY" && exec env -u NO_COLOR -u COLORTERM PS1='$ ' xterm "${geometry[@]}" \
        -xrm "XTerm*printerCommand: cat > '$SCREEN.part' && mv '$SCREEN.part' '$SCREEN'" \
        -xrm 'XTerm*printAttributes: 0' \
        -xrm 'XTerm*VT100.translations: #override Ctrl Shift <Key>F12: print()' \
        -e bash --norc --noprofile) &
    XTERM_PID=$!
    deadline=$(deadline_in 10)
    WINDOW=""
    until [ -n "$WINDOW" ] || [ "$(date +%s%N)" -ge "$deadline" ]; do
        WINDOW=$(xdotool search --pid "$XTERM_PID" 2>/dev/null | head -n 1)
        sleep 0.1
    done
    [ -n "$WINDOW" ] || { fail "xterm did not open"; return 1; }
    xdotool windowfocus --sync "$WINDOW"
    wait_for_text '^\$' 10 || fail "no shell prompt in xterm"
}

# The screen as xterm shows it, a line a row.
pane_text() {
    rm -f "$SCREEN"
    # To the focused window: xterm takes no keys sent to it by name.
    xdotool key ctrl+shift+F12
    local deadline
    deadline=$(deadline_in 2)
    until [ -f "$SCREEN" ] || [ "$(date +%s%N)" -ge "$deadline" ]; do sleep 0.02; done
    cat "$SCREEN" 2>/dev/null
}

# Keys by tmux's names, anything else typed as text.
send() {
    local key
    for key in "$@"; do
        case $key in
            Enter) xdotool key Return ;;
            Escape | Up | Down | Left | Right) xdotool key "$key" ;;
            C-c) xdotool key ctrl+c ;;
            *) xdotool type --delay 20 -- "$key" ;;
        esac
    done
}

# The shell's screen with a mark on top, then the pack started from it.
run_pack_with_marker() {
    rm -f "$WORK/status"
    send "clear; echo 'the shell was here'" Enter
    wait_for_text '^the shell was here' 5 || fail "no marker on the shell's screen"
    send "./kombi; echo \$? > '$WORK/status'" Enter
}

check_shell_screen_as_before() {  # what
    local text
    text=$(pane_text)
    if grep -q '[░▒▓═║]' <<<"$text"; then fail "$1: the picture is still on the shell's screen"
    else pass "$1: nothing of the picture on the shell's screen"; fi
    head -n 1 <<<"$text" | grep -q '^the shell was here' && pass "$1: the shell's screen as it was before" \
        || fail "$1: the shell's screen is not as before: $(head -n 3 <<<"$text" | tr '\n' '|')"
}

# The cell's middle in pixels, from xterm's size: a click there.
click_cell() {  # button row col
    local geometry width height x y
    geometry=$(xdotool getwindowgeometry --shell "$WINDOW")
    width=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
    height=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
    # Cells fill the window but for a border of two pixels around them.
    x=$(((width - 4) * ($3 - 1) / 120 + (width - 4) / 240 + 2))
    y=$(((height - 4) * ($2 - 1) / ROWS + (height - 4) / (2 * ROWS) + 2))
    xdotool mousemove --window "$WINDOW" "$x" "$y" click "$1"
}

# --- xterm as it comes: 80 x 24 ----------------------------------------------------
make_pack_folder
open_xterm
run_pack_with_marker
step "80 x 24" "DÜKAT 7000 und VENDA-Spiel"
text=$(pane_text)
[ "$(wc -l <<<"$text")" = 24 ] && pass "xterm stays at 24 rows" || fail "xterm has $(wc -l <<<"$text") rows"
grep -q "needs a terminal" <<<"$text" && fail "80 x 24: the size message instead of the pack"
head -n 1 <<<"$text" | grep -q '^░\{80\}$' && pass "80 x 24: the picture's first row on the top row" \
    || fail "80 x 24: the top row is '$(head -n 1 <<<"$text")'"
play_the_pack "xterm 80 x 24"
end_the_pack "xterm 80 x 24"
check_shell_screen_as_before "xterm 80 x 24, after <Ende>"

# --- 120 x 40: centred, a click on a menu item hits it ------------------------------
make_pack_folder
open_xterm 120 40
run_pack_with_marker
step "120 x 40" "DÜKAT 7000 und VENDA-Spiel"
text=$(pane_text)
line=$(sed -n 9p <<<"$text")
[ "${line:20:80}" = "░░╔$(printf '═%.0s' {1..75})╗░" ] \
    && pass "120 x 40: the title's frame on the picture's row 2, from column 21" \
    || fail "120 x 40: row 9 is '$line'"
picture_at 7 20
outside=$(text_around_picture)
[ -z "$outside" ] && pass "120 x 40: blank around the picture" || fail "120 x 40: around the picture: '$outside'"
send Enter
if into_game "120 x 40: DÜKAT" Anna "Monat 1 von 12"; then
    # "Nächster Monat" in the menu of the exchange: the picture's row 7,
    # columns 60-73, the window's row 14, columns 80-93. A right click chooses.
    # xterm reports the mouse once the game has asked for it, which may come
    # after the menu shows: a click before that reaches nobody, and is made again.
    step "120 x 40: DÜKAT" "Nächster Monat"
    click_cell 3 14 86
    wait_for_text "Monat 2 von 12|Börsennachricht" 3 || click_cell 3 14 86
    next_month_then_end "120 x 40"
fi
at_launcher "120 x 40: back from DÜKAT"
send Up Enter
wait_for_exit 10 || fail "120 x 40: <Ende> did not end the pack"
check_shell_screen_as_before "xterm 120 x 40, after <Ende>"

finish
