#!/usr/bin/env bash
# Every C++ file of the project is formatted as .clang-format says; tables
# that read better aligned stand between "clang-format off" and "on".
# tools/check-format.sh --fix formats them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -co --exclude-standard '*.cpp' '*.h' ':!fuzz/corpus/*')
if [[ ${1:-} == --fix ]]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
  echo "files not formatted as .clang-format says (tools/check-format.sh --fix formats them):"
  grep -oE '^[^:]+:[0-9]+:[0-9]+: (error|warning)' <<<"$report" | cut -d: -f1 | sort -u | sed 's/^/  /'
  exit 1
fi
echo "${#files[@]} C++ files formatted as .clang-format says"
