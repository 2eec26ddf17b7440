# Programs the public headers refuse to compile, each with a message that
# says what to do, and their sound neighbours, which compile:
# - a plain literal with a character beyond ASCII where the toolkit takes a
#   text: it would show as mojibake ("Größe" as "Gr├╢├ƒe");
# - TRUE and FALSE defined as macros of other values before the headers: every
#   test of a flag would be a wrong one.
set -uo pipefail
build=$2
cache=$build/CMakeCache.txt
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$cache")
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:[A-Z]*=//p' "$cache")
failures=0

compile() {  # the lines before the include, main's body
    printf '%s\n#include "kombi/kombi.h"\nusing namespace kombi;\nint main() { %s }\n' "$1" "$2" |
        "$compiler" -std=c++20 -fsyntax-only -I "$source_dir/include" -x c++ - 2>&1
}
refused() {  # message before body
    local output
    if output=$(compile "$2" "$3"); then
        echo "FAIL: compiled: $2 $3"
        failures=$((failures + 1))
    elif [[ $output != *"$1"* ]]; then
        echo "FAIL: no \"$1\" for: $2 $3"
        echo "$output" | head -5
        failures=$((failures + 1))
    fi
}
compiles() {  # before body
    local output
    if ! output=$(compile "$1" "$2"); then
        echo "FAIL: did not compile: $1 $2"
        echo "$output" | head -5
        failures=$((failures + 1))
    fi
}

beyond_ascii=text_beyond_ascii_must_be_written_as_cp437_literal
refused $beyond_ascii '' 'QPRINT(1, 1, "Größe", 7);'
refused $beyond_ascii '' 'WPRINT(place_top_center, "[ Börse ]");'
refused $beyond_ascii '' 'return CHOICEBOX(5, 10, "T", "Weiter?", "", " Ja ", " Nein ", "Später", 7, 15);'
refused $beyond_ascii '' 'dialogs::tell("Größe", {});'
compiles '' 'QPRINT(1, 1, "Größe"_cp437, 7); QPRINT(1, 1, "plain ASCII", 7);'
compiles '' 'const std::string s = to_cp437("Größe"); QPRINT(1, 1, s, 7); WCENTER(1, std::string_view(s));'
# Texts at run time: a const char* variable, a literal chosen at run time,
# and a "…"_cp437 literal joined with a std::string either way round.
compiles '' 'const char* p = "abc"; QPRINT(1, 1, p, 7); const bool c = p[0] == 0; WCENTER(1, c ? "C" : "");'
compiles '' 'const std::string name = "Ute"; const std::string s = "Grüße, "_cp437 + name; QPRINT(1, 1, name + "!"_cp437, 7);'

macros=$'TRUE and FALSE are defined as macros'
refused "$macros" '#define TRUE 1' 'return 0;'
refused "$macros" '#define FALSE 1' 'return 0;'
refused "$macros" $'#define TRUE 1\n#define FALSE 0' 'return 0;'
# With the system's values the macros are set aside and come back after it.
compiles $'#define TRUE (-1)\n#define FALSE 0' 'return TRUE == -1 ? 0 : 1;'
compiles '' 'return TRUE == -1 ? 0 : 1;'

((failures == 0)) && echo "the headers refuse what would go wrong, and take its sound neighbours"
exit $((failures > 0))
