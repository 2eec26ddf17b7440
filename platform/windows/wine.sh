#!/usr/bin/env bash
# Wine for the Windows programs, in a prefix of the cross build's own
# (CROSS_BUILD/wineprefix, made once with wineboot):
#   wine.sh CROSS_BUILD play         starts the pack's kombi.exe in this terminal
#   wine.sh CROSS_BUILD start        makes the prefix, starts a server that stays
#   wine.sh CROSS_BUILD run PROGRAM  runs a Windows program, with its status
#   wine.sh CROSS_BUILD stop         stops the server and waits for it
# Sourced with CROSS_BUILD alone, it sets the environment (WINEPREFIX and the
# rest) and defines make_prefix.
set -euo pipefail
cross_build=$(realpath "$1")
export WINEPREFIX=$cross_build/wineprefix
export WINEDEBUG=-all
# No installers for .NET or the browser engine, no menu entries.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

make_prefix() {
    [[ -f $WINEPREFIX/.made ]] && return
    echo "Making the Wine prefix $WINEPREFIX (once)" >&2
    rm -rf "$WINEPREFIX"
    (unset DISPLAY WAYLAND_DISPLAY; wineboot -i </dev/null >/dev/null 2>&1)
    wineserver -w
    touch "$WINEPREFIX/.made"
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
    action=$2
    shift 2
    case $action in
        play)
            make_prefix
            cd "$cross_build/pack"
            exec wine kombi.exe "$@"
            ;;
        start)
            make_prefix
            # While the tests run, and half a minute after the last program:
            # they start faster with a server there.
            wineserver -p30 </dev/null >/dev/null 2>&1
            # Wine's own services start with the first program and stay with
            # the server: started here, they hold no test's output open.
            wineboot </dev/null >/dev/null 2>&1
            ;;
        run) exec wine "$@" </dev/null ;;
        stop)
            wineserver -k 2>/dev/null || true
            wineserver -w 2>/dev/null || true
            ;;
        *)
            echo "wine.sh: unknown action $action" >&2
            exit 2
            ;;
    esac
fi
