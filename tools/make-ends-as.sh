#!/usr/bin/env bash
# Runs a program as the last step of a make recipe, so that make ends as the
# program ended: a program ended by a signal, or by Ctrl+C read as a key
# (status 128 + the signal's number), ends make by the same signal, without
# an error line of make's own, and the shell sees the program's status. A
# Ctrl+C that reached make itself (the terminal's, to everything in its
# foreground) ends make by itself. Any other status is make's to report.
#
# The recipe execs this script, so that make is its parent:
#   @exec bash tools/make-ends-as.sh PROGRAM ARGUMENTS...
set -u
make_pid=$PPID
interrupted=
trap 'interrupted=1' INT
"$@"
status=$?

if [ -n "$interrupted" ]; then
    signal=2
elif [ "$status" -gt 128 ] && [ "$status" -lt 160 ]; then
    signal=$((status - 128))
    kill -"$signal" "$make_pid"
else
    exit "$status"
fi

# Make reaps this script while it handles the signal. Ended before make
# began to (its handler puts the signal's default back first), the script
# could be reaped by make's own wait, which then reports a child gone
# missing: it waits until make handles the signal, or is gone.
handling() {
    local caught
    caught=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$make_pid/status" 2>/dev/null) || return 0
    [ -z "$caught" ] && return 0
    [ $(((0x$caught >> (signal - 1)) & 1)) = 0 ]
}
for _ in $(seq 200); do
    handling && break
    sleep 0.01
done
exit 0
