#!/usr/bin/env bash
# The layer lint on small trees of its own: a file it has never seen is held
# to its folder's layer, whether tracked or not.
set -uo pipefail
lint=$(realpath "$(dirname "$0")/../../tools/check-layers.sh")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 passes=0

# plant NAME FILE TEXT...: a tree with the toolkit's menu header, a screen
# primitive that stands below it, and FILE holding TEXT.
plant() {
  local tree=$work/$1 file=$2
  shift 2
  mkdir -p "$tree/include/kombi/interaction" "$tree/include/kombi/screen" "$tree/toolkit/screen" "$(dirname "$tree/$file")"
  printf '#pragma once\n#include "kombi/screen/qprint.h"\n' >"$tree/include/kombi/interaction/menu.h"
  printf '#pragma once\n' >"$tree/include/kombi/screen/qprint.h"
  printf '%s\n' "$@" >"$tree/$file"
  echo "$tree"
}

expect() {  # expect pass|fail WHAT TREE
  local want=$1 what=$2 tree=$3 got=pass
  bash "$lint" "$tree" >"$work/out" 2>&1 || got=fail
  if [[ $got != "$want" ]]; then
    echo "FAIL: $what: the lint said $got, expected $want"
    cat "$work/out"
    failures=$((failures + 1))
  else
    echo "ok: $what"
    passes=$((passes + 1))
  fi
}

expect pass "a screen primitive that includes its own layer" \
  "$(plant down toolkit/screen/x.cpp '#include "kombi/screen/qprint.h"')"
expect fail "a new screen primitive that includes the menu above it" \
  "$(plant up toolkit/screen/x.cpp '#include "kombi/interaction/menu.h"')"
expect fail "a new public service header that includes a host stream" \
  "$(plant host include/kombi/services/new_service.h '#pragma once' '#include <iostream>')"
expect fail "a new header that includes what does not exist" \
  "$(plant missing include/kombi/window/x.h '#include "kombi/window/nowhere.h"')"
expect fail "a terminal machine's file that includes the toolkit's menu" \
  "$(plant machine platform/terminal/x.cpp '#include "kombi/interaction/menu.h"')"
# hosted TREE FILE INCLUDED: a tree with a POSIX host's header, a VT part's
# and the common part's, and FILE including INCLUDED.
hosted() {
  local tree
  tree=$(plant "$1" "$2" "#include \"$3\"")
  mkdir -p "$tree/platform/terminal" "$tree/platform/vt" "$tree/platform/common"
  printf '#pragma once\n' >"$tree/platform/terminal/terminal_guard.h"
  printf '#pragma once\n' >"$tree/platform/vt/presenter.h"
  printf '#pragma once\n' >"$tree/platform/common/video_memory.h"
  echo "$tree"
}
expect fail "a web machine's file that includes the POSIX host" \
  "$(hosted web-host platform/web/x.cpp platform/terminal/terminal_guard.h)"
expect pass "a web machine's file that includes the VT part" \
  "$(hosted web-vt platform/web/x.cpp platform/vt/presenter.h)"
expect fail "a VT part's file that includes the POSIX host" \
  "$(hosted vt-host platform/vt/x.cpp platform/terminal/terminal_guard.h)"
expect fail "a Windows machine's file that includes the VT part" \
  "$(hosted windows-vt platform/windows/x.cpp platform/vt/presenter.h)"
expect pass "a Windows machine's file that includes the common part" \
  "$(hosted windows-common platform/windows/x.cpp platform/common/video_memory.h)"
expect fail "a VT part's file that includes a POSIX header" \
  "$(plant vt-posix platform/vt/x.cpp '#include <unistd.h>')"
expect pass "a program's entry, which stands on everything" \
  "$(plant entry games/x/main.cpp '#include "kombi/interaction/menu.h"' '#include <cstdio>')"

echo "lint tests: $passes passed, $failures failed"
((failures == 0))
