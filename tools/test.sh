#!/usr/bin/env bash
# Runs every test of a build and reports in a few lines: the output of each
# test that failed, the time each kind of test took, and one closing line.
# The full report of the run stays in BUILD/Testing/last-run.log.
# Usage: tools/test.sh BUILD JOBS [ctest arguments...]
set -uo pipefail
build=$1 jobs=$2
shift 2
log=$build/Testing/last-run.log
mkdir -p "$build/Testing"

ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@" >"$log" 2>&1
status=$?

# Leave out the line of each test that starts and of each that passed.
grep -Ev '^ *Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$|^Test project |^Internal ctest changing |^$' "$log" |
  sed -E 's/ \.{4,} */ ... /'

passed=$(grep -cE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$' "$log")
total=$(sed -nE 's/.*tests failed out of ([0-9]+)$/\1/p' "$log")
echo "tests: $passed passed, $((${total:-0} - passed)) failed"
if ((status != 0)); then echo "(the whole report: $log)"; fi
exit $status
