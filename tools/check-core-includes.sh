#!/usr/bin/env bash
# The core (everything above platform/) is also built as a 16-bit DOS program,
# so it includes only the standard library's header-only parts and our own
# headers; only the entry point, app/main.cpp, picks a machine. Lists every
# include that breaks this.
set -euo pipefail
cd "$(dirname "$0")/.."
forbidden='iostream|ostream|istream|sstream|fstream|cstdio|stdio\.h|chrono|thread|mutex|atomic|future|locale|clocale|regex|filesystem|ctime|time\.h|csignal|signal\.h|unistd\.h|fcntl\.h|termios\.h|sys/.*|poll\.h|random|typeinfo|stdexcept|exception'
hits=$(grep -nE "^#include <($forbidden)>" \
  $(git ls-files 'app/*.cpp' 'app/*.h' 'inc/*.cpp' 'inc/*.h' 'ui/*.cpp' 'ui/*.h' 'toolkit/*.cpp' 'toolkit/*.h') || true)
own=$(grep -nE '^#include "' $(git ls-files 'app/*' 'inc/*' 'ui/*' 'toolkit/*' ':!app/main.cpp') \
  | grep -vE '"(app|inc/top/window|ui|toolkit)/|"platform/(machine|cp437)\.h"' || true)
if [[ -n $hits$own ]]; then
  echo "the core includes what a DOS build does not have:"
  printf '%s\n' "$hits" "$own" | sed '/^$/d'
  exit 1
fi
echo "the core includes only what a DOS build has"
