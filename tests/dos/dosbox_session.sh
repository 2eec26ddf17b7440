# DOSBox sessions for tests, sourced by a test script: a virtual X display of
# its own (a free display number that Xvfb picks), DOSBox with a folder as
# drive C: and an autoexec of the test's, keys typed through XTEST. Every
# process started here is ended when the script exits, however it exits, and
# ends by itself within dos_limit seconds (a minute unless the script sets
# more) should the script be killed outright; the work folder goes too,
# unless DOS_KEEP is set.
set -euo pipefail

dos_work=$(mktemp -d)
dos_xvfb_pid=
dos_box_pid=
dos_limit=60

dos_cleanup() {
    [[ -n $dos_box_pid ]] && kill "$dos_box_pid" 2>/dev/null && wait "$dos_box_pid" 2>/dev/null
    [[ -n $dos_xvfb_pid ]] && kill "$dos_xvfb_pid" 2>/dev/null && wait "$dos_xvfb_pid" 2>/dev/null
    if [[ -n ${DOS_KEEP:-} ]]; then
        echo "kept: $dos_work" >&2
    else
        rm -rf "$dos_work"
    fi
    return 0
}
trap dos_cleanup EXIT
trap 'exit 130' INT TERM

dos_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts the virtual display and waits until it takes connections.
dos_start_display() {
    local fifo=$dos_work/display
    mkfifo "$fifo"
    timeout "$dos_limit" Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 800x600x24 3>"$fifo" >"$dos_work/xvfb.log" 2>&1 &
    dos_xvfb_pid=$!
    local number
    read -r -t 10 number <"$fifo" || dos_fail "the virtual display did not start: $(cat "$dos_work/xvfb.log")"
    export DISPLAY=:$number
    local i
    for ((i = 0; i < 100; i++)); do
        [[ -S /tmp/.X11-unix/X$number ]] && return 0
        sleep 0.05
    done
    dos_fail "no socket for display $DISPLAY"
}

# dos_start FOLDER LINE...: DOSBox with FOLDER as C:, running the lines as
# its autoexec and then leaving. DOS_MACHINE picks the PC DOSBox emulates
# (svga_s3, the default, or hercules for a monochrome display).
dos_start() {
    local folder=$1
    shift
    local conf=$dos_work/dosbox.conf
    {
        printf '[sdl]\nautolock=false\n[dosbox]\nmachine=%s\nmemsize=16\n[mixer]\nnosound=true\n' "${DOS_MACHINE:-svga_s3}"
        printf '[speaker]\npcspeaker=false\n[autoexec]\n'
        printf 'mount c "%s"\nc:\n' "$folder"
        printf '%s\n' "$@"
        printf 'exit\n'
    } >"$conf"
    HOME=$dos_work SDL_AUDIODRIVER=dummy timeout "$((dos_limit - 10))" dosbox -conf "$conf" >"$dos_work/dosbox.log" 2>&1 &
    dos_box_pid=$!
}

# dos_wait_for FILE SECONDS: until FILE exists, or fails.
dos_wait_for() {
    local i
    for ((i = 0; i < $2 * 20; i++)); do
        [[ -e $1 ]] && return 0
        kill -0 "$dos_box_pid" 2>/dev/null || break
        sleep 0.05
    done
    [[ -e $1 ]] || dos_fail "$(basename "$1") did not appear within $2 s"
}

# dos_keys KEY...: types keys (X key names: Down, Up, Return, Escape) into
# the DOSBox window.
dos_keys() {
    local window
    window=$(xdotool search --sync --limit 1 --class dosbox) || dos_fail "no DOSBox window"
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    local key
    for key in "$@"; do
        xdotool key --window "$window" "$key" 2>/dev/null || xdotool key "$key"
        sleep 0.1
    done
}

# dos_wait_end SECONDS: until DOSBox has left, or fails.
dos_wait_end() {
    local i
    for ((i = 0; i < $1 * 20; i++)); do
        if ! kill -0 "$dos_box_pid" 2>/dev/null; then
            wait "$dos_box_pid" 2>/dev/null || true
            dos_box_pid=
            return 0
        fi
        sleep 0.05
    done
    dos_fail "DOSBox did not end within $1 s"
}
