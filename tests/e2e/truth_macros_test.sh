# TRUE and FALSE defined as macros of other values before the toolkit's
# headers would make every test of a flag a wrong one: the headers refuse to
# compile then, with a message that says what to do. Macros with the
# system's own values compile.
set -uo pipefail
build=$2
cache=$build/CMakeCache.txt
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$cache")
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:[A-Z]*=//p' "$cache")
failures=0

compile() {  # the lines before the include
    printf '%s\n#include "kombi/kombi.h"\nusing namespace kombi;\nint main() { return TRUE == -1 ? 0 : 1; }\n' "$1" |
        "$compiler" -std=c++20 -fsyntax-only -I "$source_dir/include" -x c++ - 2>&1
}

for defines in '#define TRUE 1' '#define FALSE 1' $'#define TRUE 1\n#define FALSE 0'; do
    if output=$(compile "$defines"); then
        echo "FAIL: compiled under: $defines"
        failures=$((failures + 1))
    elif [[ $output != *"TRUE and FALSE are defined as macros"* ]]; then
        echo "FAIL: no clear message under: $defines"
        echo "$output" | head -5
        failures=$((failures + 1))
    fi
done
# With the system's values the macros are set aside and come back after it.
if ! output=$(compile $'#define TRUE (-1)\n#define FALSE 0'); then
    echo "FAIL: did not compile under macros with the system's values"
    echo "$output" | head -5
    failures=$((failures + 1))
fi
if ! output=$(compile ''); then
    echo "FAIL: did not compile without macros"
    echo "$output" | head -5
    failures=$((failures + 1))
fi
((failures == 0)) && echo "TRUE and FALSE hold under macros of the same name"
exit $((failures > 0))
