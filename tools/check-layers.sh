#!/usr/bin/env bash
# Keeps every layer to the layers below it. Each file belongs to one layer (by
# the table below); it may include the headers of its own layer and of the
# layers it stands on, and nothing above. The core (the toolkit and the
# launcher) is also built as a 16-bit DOS program, so it includes only the
# standard library's header-only parts besides its own headers.
set -euo pipefail
cd "$(dirname "$0")/.."

# layer | its files (git pathspecs) | the layers it may include
layers=(
  "base|include/kombi/machine.h include/kombi/utf8.h include/kombi/cp437.h include/kombi/text.h include/kombi/decimal.h include/kombi/version.h|"
  "screen|toolkit/screen/* include/kombi/the_machine.h include/kombi/colorattr.h include/kombi/qprint.h include/kombi/qfill.h include/kombi/qsave.h include/kombi/fatal_error.h include/kombi/table.h include/kombi/screen.h|base"
  "window|toolkit/window/* include/kombi/box.h include/kombi/window.h include/kombi/window_state.h include/kombi/wprint.h include/kombi/mouse.h|base screen"
  "startup|toolkit/startup/* include/kombi/startup.h|base screen window"
  "interaction|toolkit/interaction/* include/kombi/input_wait.h include/kombi/menu.h|base screen window startup"
  "services|toolkit/services/* include/kombi/field_editor.h include/kombi/string_helpers.h include/kombi/window_helpers.h include/kombi/message_box.h include/kombi/choice_box.h include/kombi/dialogs.h include/kombi/program_state.h include/kombi/kombi.h|base screen window startup interaction"
  "launcher|app/* :!app/main.cpp|base screen window startup interaction services launcher"
  "machine_common|platform/common/* include/kombi/teletype.h|base"
  "memory_machine|platform/memory/* include/kombi/testing/memory_machine.h include/kombi/testing/screen_dump.h|base machine_common"
  "testing|testing/* include/kombi/testing/fixtures.h include/kombi/testing/keys.h include/kombi/testing/screen_picture.h|base screen window startup interaction services machine_common memory_machine"
  "terminal_machine|platform/terminal/* include/kombi/terminal_machine.h|base machine_common"
  "terminal_entry|include/kombi/terminal.h|base screen terminal_machine"
  "dos_machine|platform/dos/*.h platform/dos/*.cpp :!platform/dos/dos_main.cpp :!platform/dos/entries/*|base"
  "dos_entry|platform/dos/dos_main.cpp|base screen dos_machine"
)
# Layers that a DOS build compiles: no host headers, no streams, clocks,
# threads, locales, C I/O or exceptions.
dos_ready="base screen window startup interaction services launcher"
forbidden='iostream|ostream|istream|sstream|fstream|cstdio|stdio\.h|chrono|thread|mutex|atomic|future|locale|clocale|regex|filesystem|ctime|time\.h|csignal|signal\.h|unistd\.h|fcntl\.h|termios\.h|sys/.*|poll\.h|random|typeinfo|stdexcept|exception'

declare -A layer_of_file allowed
for row in "${layers[@]}"; do
  IFS='|' read -r layer specs below <<<"$row"
  allowed[$layer]="$layer $below"
  # shellcheck disable=SC2086
  for file in $(git ls-files -- $specs); do layer_of_file[$file]=$layer; done
done

problems=()
for file in "${!layer_of_file[@]}"; do
  [[ -f $file ]] || continue
  layer=${layer_of_file[$file]}
  while IFS= read -r included; do
    # a public header by its name under include/, a private one from the root
    if [[ -e include/$included ]]; then target=include/$included; else target=$included; fi
    target_layer=${layer_of_file[$target]:-}
    if [[ -z $target_layer ]]; then
      problems+=("$file ($layer) includes \"$included\", which belongs to no layer")
    elif [[ " ${allowed[$layer]} " != *" $target_layer "* ]]; then
      problems+=("$file ($layer) includes \"$included\" of the layer above, $target_layer")
    fi
  done < <(sed -n 's/^#include "\(.*\)".*/\1/p' "$file")
  if [[ " $dos_ready " == *" $layer "* ]] && grep -qE "^#include <($forbidden)>" "$file"; then
    problems+=("$file ($layer) includes what a DOS build does not have: $(grep -hE "^#include <($forbidden)>" "$file" | tr '\n' ' ')")
  fi
done

if ((${#problems[@]})); then
  echo "layers broken:"
  printf '  %s\n' "${problems[@]}" | sort
  exit 1
fi
echo "every layer includes only its own and the layers below it; the core only what a DOS build has"
