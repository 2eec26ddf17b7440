#!/usr/bin/env bash
# Every system text is code page 437 inside the program. A string literal with
# a character beyond ASCII (outside a comment line) must therefore be written
# as "…"_cp437; a plain one would put its UTF-8 bytes on the screen. Lists the
# offending lines.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files 'app/*.cpp' 'app/*.h' 'include/*.h' 'toolkit/*.cpp' 'toolkit/*.h' \
  'games/*.cpp' 'games/*.h')
hits=$(grep -nP '^(?!\s*//).*"(?:[^"\\]|\\.)*[^\x00-\x7F](?:[^"\\]|\\.)*"(?!_cp437)' "${files[@]}" || true)
if [[ -n $hits ]]; then
  echo "texts with characters beyond ASCII that are not written as \"…\"_cp437:"
  echo "$hits"
  exit 1
fi
echo "all system texts are code page 437"
