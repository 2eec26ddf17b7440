#!/usr/bin/env bash
# The CMake package of the build for the page: installed into a temporary
# prefix, examples/hello built on it alone with Emscripten (hello's sources
# copied out, no build type: hello's own default, Release) becomes a page,
# which answers its input box in headless Chromium.
# Usage: installed_hello_test.sh WEB_BUILD   (KOMBI_CHROMIUM as for page_test.mjs)
set -euo pipefail
web_build=$(realpath "$1")
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$web_build" --prefix "$work/prefix" >/dev/null
cp -r "$root/examples/hello" "$work/hello-source"
rm -rf "$work/hello-source/build"
# Emscripten's optimiser finds acorn by itself: the package's page function
# sees to that, as a user's shell would not.
env -u NODE_PATH emcmake cmake -S "$work/hello-source" -B "$work/hello" -G Ninja \
  -DCMAKE_FIND_ROOT_PATH="$work/prefix/wasm32-emscripten" >/dev/null 2>&1
env -u NODE_PATH cmake --build "$work/hello" >/dev/null
for file in index.html hello.js hello.wasm kombi-page.js; do
  [[ -f $work/hello/page/$file ]] || { echo "FAIL: the page lacks $file"; exit 1; }
done
if grep -rlF "$root" "$work/hello/CMakeCache.txt" "$work/hello/build.ninja"; then
  echo "FAIL: hello's build names kombi's sources"
  exit 1
fi
grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$work/hello/CMakeCache.txt" || { echo "FAIL: not a Release build"; exit 1; }
echo "ok: the page built on the installed package alone, $(du -cb "$work/hello/page/"* | tail -1 | cut -f1) bytes"
mkdir "$work/pages"
ln -s "$work/hello/page" "$work/pages/hello"
KOMBI_WEB_PAGES=$work/pages node "$root/tests/web/page_test.mjs" hello
