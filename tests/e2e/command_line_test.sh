# The launcher as a command: --help and --version answer on standard output
# and end with status 0, anything else is refused on standard error with
# status 2. Each runs in a session of its own with no terminal at all, so an
# answer that touched the terminal would end with "no terminal to run in".
source "$(dirname "$0")/e2e_lib.sh"

version=$(sed -nE 's/^#define KOMBI_VERSION_(MAJOR|MINOR|PATCH) +([0-9]+).*/\2/p' \
    "$BUILD/generated/include/kombi/base/version.h" | paste -sd.)

run_alone() {  # arguments... -> $out, $err, $status
    setsid -w "$KOMBI" "$@" </dev/null >"$WORK/out" 2>"$WORK/err"
    status=$?
    out=$(cat "$WORK/out") err=$(cat "$WORK/err")
}

run_alone --version
[ "$status" = 0 ] && [ "$out" = "kombi $version" ] && [ -z "$err" ] \
    && pass "--version: 'kombi $version' on standard output, status 0" \
    || fail "--version: status $status, out '$out', err '$err'"

run_alone --help
if [ "$status" = 0 ] && [ -z "$err" ] && grep -q '^Usage: kombi \[--demo | --help | --version\]$' "$WORK/out" \
    && grep -q -- '--version  show the version' "$WORK/out"; then
    pass "--help: the usage and the options on standard output, status 0"
else
    fail "--help: status $status, err '$err'"
fi
grep -q $'\e' "$WORK/out" && fail "--help writes escape sequences" || pass "--help writes no escape sequences"
awk 'length > 80 { exit 1 }' "$WORK/out" && pass "--help fits 80 columns" || fail "--help has lines over 80 columns"

for refused in --frobnicate -x extra "--help extra"; do
    # shellcheck disable=SC2086
    run_alone $refused
    [ "$status" = 2 ] && [ -z "$out" ] && [[ $err == *"'${refused##* }'"* ]] && [[ $err == *"Usage: kombi"* ]] \
        && pass "'$refused': refused with status 2, named on standard error" \
        || fail "'$refused': status $status, out '$out', err '$err'"
done

finish
