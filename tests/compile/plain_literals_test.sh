#!/usr/bin/env bash
# Compiles tests/compile/plain_literals.cpp once for each of its cases: case
# 0 must compile, every other must fail with the error that names the
# "…"_cp437 form (not with some other error that would hide a hole).
# Usage: plain_literals_test.sh COMPILER INCLUDE_DIR...
set -euo pipefail
compiler=$1
shift
source_file="$(dirname "$0")/plain_literals.cpp"
includes=()
for dir in "$@"; do includes+=("-I$dir"); done
cases=$(grep -c '^#elif CASE == ' "$source_file")
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

compile() {
  "$compiler" -std=c++20 -fsyntax-only "${includes[@]}" -DCASE="$1" "$source_file" 2>"$errors"
}

failed=0
if ! compile 0; then
  echo "case 0, written as it should be, does not compile:"
  cat "$errors"
  failed=1
fi
for ((n = 1; n <= cases; n++)); do
  line=$(grep -A1 "^#elif CASE == $n\$" "$source_file" | tail -1 | sed 's/^ *//')
  if compile "$n"; then
    echo "case $n compiles, but must not: $line"
    failed=1
  elif ! grep -q text_beyond_ascii_must_be_written_as_cp437_literal "$errors"; then
    echo "case $n fails for another reason: $line"
    cat "$errors"
    failed=1
  else
    echo "case $n refused: $line"
  fi
done
exit "$failed"
