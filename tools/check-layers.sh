#!/usr/bin/env bash
# Keeps every layer to the layers below it. A file's layer is its folder:
# include/kombi/LAYER/ and toolkit/LAYER/ for the toolkit, app/ for the
# launcher, games/ for the games, platform/MACHINE/ and include/kombi/MACHINE/
# for a machine, testkit/ and include/kombi/testing/ for the test kit. A file
# may include the headers of its own layer and of the layers it stands on,
# and nothing above. A program's entry (a main.cpp, a machine's entries/)
# stands on everything. The core (the toolkit, the launcher and the games) is
# also built as a 16-bit DOS program, so it includes only the standard
# library's header-only parts besides its own headers.
# Usage: tools/check-layers.sh [ROOT]   (the project's root by default)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

# The core's layers, from the bottom: each stands on all those before it.
core="base screen window startup interaction services launcher games"
# The machines and the test kit, and what each stands on besides itself.
declare -A stands_on=(
  [common]="base"
  [memory]="base common"
  [vt]="base common"
  [terminal]="base common vt"
  [dos]="base"
  [web]="base common vt"
  [windows]="base common"
  [testing]="base screen window startup interaction services common memory"
)
# What a DOS build does not have: host headers, streams, clocks, threads,
# locales, C I/O and exceptions.
forbidden='iostream|ostream|istream|sstream|fstream|cstdio|stdio\.h|chrono|thread|mutex|atomic|future|locale|clocale|regex|filesystem|ctime|time\.h|csignal|signal\.h|unistd\.h|fcntl\.h|termios\.h|sys/.*|poll\.h|random|typeinfo|stdexcept|exception'
# The machines' parts that serve more than one host include no host's own
# headers (POSIX, Windows, Emscripten): the host reads and writes for them.
host_free="vt"
host_headers='unistd\.h|fcntl\.h|termios\.h|poll\.h|signal\.h|langinfo\.h|pwd\.h|dirent\.h|sys/.*|windows\.h|emscripten.*'

below=""
for layer in $core; do
  below+=" $layer"
  stands_on[$layer]=$below
done

# The layer of a file by its path; empty for a file outside every layer.
layer_of() {
  local path=$1
  case $path in
    */entries/* | */main.cpp) echo entry ;;
    include/kombi/kombi.h) echo services ;;  # the umbrella: the whole toolkit
    include/kombi/*/*) path=${path#include/kombi/} && echo "${path%%/*}" ;;
    toolkit/*/*) path=${path#toolkit/} && echo "${path%%/*}" ;;
    app/*) echo launcher ;;
    games/*) echo games ;;
    platform/*/*) path=${path#platform/} && echo "${path%%/*}" ;;
    testkit/*) echo testing ;;
  esac
}

problems=()
while IFS= read -r file; do
  layer=$(layer_of "$file")
  [[ -n $layer ]] || continue
  if [[ $layer != entry && -z ${stands_on[$layer]+known} ]]; then
    problems+=("$file is in a folder of no known layer ($layer)")
    continue
  fi
  while IFS= read -r included; do
    # a public header by its name under include/ (version.h is made from
    # version.h.in), a private one from the root
    target=$included
    if [[ -e include/$included || -e include/$included.in ]]; then target=include/$included; fi
    [[ $layer == entry ]] && continue
    target_layer=$(layer_of "$target")
    if [[ -z $target_layer || ! -e $target && ! -e $target.in ]]; then
      problems+=("$file ($layer) includes \"$included\", which belongs to no layer")
    elif [[ $target_layer != "$layer" && " ${stands_on[$layer]} " != *" $target_layer "* ]]; then
      problems+=("$file ($layer) includes \"$included\" of a layer it does not stand on, $target_layer")
    fi
  done < <(sed -n 's/^#include "\(.*\)".*/\1/p' "$file")
  if [[ " $host_free " == *" $layer "* ]] && grep -qE "^#include <($host_headers)>" "$file"; then
    problems+=("$file ($layer) includes a host's own header: $(grep -hE "^#include <($host_headers)>" "$file" | tr '\n' ' ')")
  fi
  if [[ " $core " == *" $layer "* ]] && grep -qE "^#include <($forbidden)>" "$file"; then
    problems+=("$file ($layer) includes what a DOS build does not have: $(grep -hE "^#include <($forbidden)>" "$file" | tr '\n' ' ')")
  fi
done < <(find include toolkit app games platform testkit -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.h.in' \) 2>/dev/null | sort)

if ((${#problems[@]})); then
  echo "layers broken:"
  printf '  %s\n' "${problems[@]}" | sort
  exit 1
fi
echo "every layer includes only its own and the layers below it; the core only what a DOS build has; the VT part no host header"
