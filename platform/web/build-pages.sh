#!/usr/bin/env bash
# Builds the web pages with Emscripten in their own build folder.
# Usage: platform/web/build-pages.sh FOLDER TARGET [JOBS]
#   web_pages       the pack in FOLDER/page/, examples/hello and examples/roster
#                   in FOLDER/hello/ and FOLDER/roster/
#   web_test_pages  those and the pack's variants for the tests, FOLDER/variants/
set -euo pipefail
folder=$1 target=$2 jobs=${3:-4}
root=$(cd "$(dirname "$0")/../.." && pwd)
# Emscripten's JavaScript optimiser needs acorn, which Debian keeps here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# Emscripten keeps the system libraries it builds in a cache; where its own
# cannot be written, the user's.
cache=$(em-config CACHE 2>/dev/null || true)
if [[ -n $cache && ! -w $cache ]]; then export EM_CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/emscripten; fi
if [[ ! -e $root/node_modules/puppeteer-core/package.json || ! -e $root/node_modules/@xterm/xterm/package.json ]]; then
  (cd "$root" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
# (emcmake tells the command it runs on standard error: left out)
emcmake cmake -S "$root" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DKOMBI_TESTS=OFF -DKOMBI_BENCH=OFF -DKOMBI_INSTALL=ON 2> >(grep -v "^configure: " >&2) >/dev/null
if [[ -t 1 ]]; then
  cmake --build "$folder" -j "$jobs" --target "$target"
else
  cmake --build "$folder" -j "$jobs" --target "$target" -- --quiet
fi
