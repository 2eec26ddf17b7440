#!/usr/bin/env bash
# Starts the DOS pack in DOSBox, the pack's folder as drive C:, and the
# launcher in it; DOSBox stays at the DOS prompt when the launcher or a game
# has ended ("exit" closes it).
set -euo pipefail
pack=$(cd "${1:?usage: run-dos.sh PACK_FOLDER}" && pwd)
command -v dosbox >/dev/null || { echo "run-dos: DOSBox is not installed (apt-get install dosbox)" >&2; exit 1; }
exec dosbox -c "mount c \"$pack\"" -c "c:" -c "KOMBI.COM"
