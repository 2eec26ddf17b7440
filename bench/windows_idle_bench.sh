#!/usr/bin/env bash
# The processor time kombi.exe takes under Wine while it waits at the menu:
# the launcher in a tmux pane of 80 x 25, its process's user and system time
# (and the Wine server's) read from /proc over 3 seconds once the menu shows.
# Usage: windows_idle_bench.sh CROSS_BUILD
set -euo pipefail
# shellcheck source=platform/windows/wine.sh
source "$(dirname "$0")/../platform/windows/wine.sh" "$1"
unset DISPLAY WAYLAND_DISPLAY
pack=$(realpath "$1")/pack
make_prefix
seconds=3
socket="kombi-windows-bench-$$"
tmux_cmd=(tmux -L "$socket" -f /dev/null)
cleanup() {
    "${tmux_cmd[@]}" kill-server 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
}
trap cleanup EXIT

"${tmux_cmd[@]}" new-session -d -x 80 -y 25 -c "$pack" "wine kombi.exe"
for _ in $(seq 100); do
    "${tmux_cmd[@]}" capture-pane -p | grep -q '<Ende>' && break
    sleep 0.1
done
sleep 1  # the title screen's last frames

clock_ticks=$(getconf CLK_TCK)
cpu_ms() {  # pid: user and system time so far, in milliseconds
    awk -v hz="$clock_ticks" '{ print int(($14 + $15) * 1000 / hz) }' "/proc/$1/stat"
}
launcher=$(pgrep -f '^kombi.exe' | head -1)
server=""
for pid in $(pgrep wineserver); do  # the server of this prefix
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && server=$pid
done
[[ -n $server ]] || { echo "no Wine server for $WINEPREFIX" >&2; exit 1; }
[[ -n $launcher ]] || { echo "kombi.exe did not start" >&2; exit 1; }
launcher_before=$(cpu_ms "$launcher")
server_before=$(cpu_ms "$server")
switches() {  # pid: context switches of all its threads so far
    cat /proc/"$1"/task/*/status | awk '/^(voluntary|nonvoluntary)_ctxt_switches/ { n += $2 } END { print n }'
}
wakeups_before=$(switches "$launcher")
sleep "$seconds"
launcher_after=$(cpu_ms "$launcher")
server_after=$(cpu_ms "$server")
wakeups_after=$(switches "$launcher")
printf 'kombi.exe at the menu for %d s under Wine: %d ms of processor time, %d context switches; Wine server: %d ms\n' \
    "$seconds" $((launcher_after - launcher_before)) $((wakeups_after - wakeups_before)) $((server_after - server_before))
