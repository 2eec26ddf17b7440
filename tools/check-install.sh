#!/usr/bin/env bash
# Proves that the installed kombi is complete: installs a build into a
# temporary prefix, compiles each installed header on its own, builds each
# example against it with find_package and runs its tests, checks the
# package's version file, builds examples/hello once more with pkg-config
# alone, takes kombi in with FetchContent as docs/toolkit.md shows it (from a
# local clone), shows that an installation from a build that lacks a part
# copies nothing, and unpacks the two Debian packages to ask the launcher for
# its version.
# Usage: tools/check-install.sh BUILD [examples]
# With "examples" it stops after the examples (a test of `make test` does so);
# CI runs the whole check.
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
build=$(cd "${1:-build}" && pwd)
only_examples=$([[ ${2:-} == examples ]] && echo yes || echo no)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

step() { echo "== $*"; }

step "install into a temporary prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
# The libraries' directory under the prefix: lib/ARCH on Debian.
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build/CMakeCache.txt")

step "every installed header compiles on its own, clean under a user's strict warnings"
compile_alone() {  # header
  printf '#include "%s"\n' "$1" |
    c++ -std=c++20 -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Werror -fsyntax-only \
      -I"$prefix/include" -x c++ - ||
    { echo "$1 does not compile on its own from the prefix, or warns" >&2; return 1; }
}
export -f compile_alone
export prefix
(cd "$prefix/include" && find kombi -name '*.h' | sort) | xargs -P "$(nproc)" -I{} bash -c 'compile_alone {}'
echo "$(cd "$prefix/include" && find kombi -name '*.h' | wc -l) headers"

for example in examples/*/; do
  name=$(basename "$example")
  step "$name: find_package(kombi) from the prefix"
  cmake -S "$example" -B "$work/$name" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
  cmake --build "$work/$name" >/dev/null
  ctest --test-dir "$work/$name" --output-on-failure | tail -n 3
done

step "find_package(kombi) takes this minor version and refuses the next"
version=$(sed -nE 's/^#define KOMBI_VERSION_(MAJOR|MINOR|PATCH) +([0-9]+).*/\2/p' "$prefix/include/kombi/base/version.h" | paste -sd.)
IFS=. read -r major minor _ <<<"$version"
for wanted in "$major.$minor" "$major.$((minor + 1))"; do
  mkdir -p "$work/version-$wanted"
  # A language, so that CMake knows the multiarch directory to look in.
  printf 'cmake_minimum_required(VERSION 3.20)\nproject(v LANGUAGES CXX)\nfind_package(kombi %s REQUIRED)\n' "$wanted" \
    >"$work/version-$wanted/CMakeLists.txt"
  if cmake -S "$work/version-$wanted" -B "$work/version-$wanted/build" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null 2>&1; then
    found=yes
  else
    found=no
  fi
  expected=$([[ $wanted == "$major.$minor" ]] && echo yes || echo no)
  [[ $found == "$expected" ]] || { echo "find_package(kombi $wanted) on $version: found $found" >&2; exit 1; }
  echo "find_package(kombi $wanted) on $version: found $found"
done

for example in hello form roster; do
  step "$example: pkg-config alone, nothing built beside the sources"
  cp -r "examples/$example" "$work/$example-pkg-config"
  make -s -C "$work/$example-pkg-config" all test PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig" \
    CXXFLAGS="-O2 -Wall -Wextra -Werror" | tail -n 1
  left=$(cd "$work/$example-pkg-config" && find . -type f ! -path './build/*' | sort | tr '\n' ' ')
  expected=$(cd "examples/$example" && find . -type f | sort | tr '\n' ' ')
  [[ $left == "$expected" ]] || { echo "$example: built files beside the sources: $left" >&2; exit 1; }
done

if [[ $only_examples == yes ]]; then
  echo "the installed package builds and tests the examples"
  exit 0
fi

step "hello: kombi taken in with FetchContent, as docs/toolkit.md shows it"
# The repository as it is, in a clone whose main is this commit.
git clone --quiet --bare "$source" "$work/kombi.git"
git -C "$work/kombi.git" branch --force main "$(git -C "$source" rev-parse HEAD)"
fetch_snippet=$(awk '/^```cmake$/ { block = 1; text = ""; next }
  block && /^```$/ { if (text ~ /FetchContent_Declare/) print text; block = 0; next }
  block { text = text $0 "\n" }' docs/toolkit.md)
[[ $fetch_snippet == *"<where kombi is kept>"* ]] ||
  { echo "docs/toolkit.md has no FetchContent example naming <where kombi is kept>" >&2; exit 1; }
mkdir -p "$work/fetch"
cp examples/hello/*.cpp examples/hello/*.h "$work/fetch/"
{
  printf 'cmake_minimum_required(VERSION 3.20)\nproject(hello_fetched LANGUAGES CXX)\n'
  printf '%s\n' "${fetch_snippet//<where kombi is kept>/file://$work/kombi.git}"
  cat <<'CMAKE'
add_executable(hello hello.cpp main.cpp)
target_link_libraries(hello PRIVATE kombi::kombi kombi::terminal)
enable_testing()
add_executable(hello_test hello.cpp hello_test.cpp)
target_link_libraries(hello_test PRIVATE kombi::testing GTest::gtest_main)
add_test(NAME hello_test COMMAND hello_test)
CMAKE
} >"$work/fetch/CMakeLists.txt"
cmake -S "$work/fetch" -B "$work/fetch/build" -G Ninja >/dev/null
cmake --build "$work/fetch/build" >/dev/null
# Only the consumer's own targets and what they need were built: no test,
# benchmark or game of kombi's.
if find "$work/fetch/build" -type f \( -name '*_tests' -o -name '*_bench' -o -name duekat -o -name 'libgame_*' \) | grep -q .; then
  echo "FetchContent built kombi's own tests, benchmarks or games" >&2
  exit 1
fi
ctest --test-dir "$work/fetch/build" --output-on-failure | tail -n 3

step "an installation from a build that lacks a part copies nothing"
cmake -S "$source" -B "$work/programs-only" -G Ninja -DKOMBI_TESTS=OFF -DKOMBI_BENCH=OFF >/dev/null
cmake --build "$work/programs-only" --target kombi_command >/dev/null
if cmake --install "$work/programs-only" --prefix "$work/half" >"$work/half.log" 2>&1; then
  echo "cmake --install succeeded from a build without the libraries" >&2
  exit 1
fi
grep -q "Nothing installed" "$work/half.log" || { cat "$work/half.log" >&2; exit 1; }
[[ ! -e $work/half ]] || { echo "cmake --install failed, but copied: $(find "$work/half" -type f)" >&2; exit 1; }
echo "refused, nothing copied"

step "the two Debian packages"
(cd "$build" && rm -f ./*.deb && cpack -G DEB >/dev/null)
arch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)
bindir=$(sed -n 's/^CMAKE_INSTALL_BINDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
check_deb() {  # package path...
  local deb
  deb=$(ls "$build/$1"_*.deb)
  shift
  rm -rf "$work/deb" && dpkg-deb -x "$deb" "$work/deb"
  for path in "$@"; do
    [[ -e $work/deb/$path ]] || { echo "$deb lacks $path" >&2; exit 1; }
  done
  echo "$(basename "$deb"): complete"
}
check_deb libkombi-dev usr/include/kombi/kombi.h "usr/lib/$arch/cmake/kombi/kombi-config.cmake" \
  "usr/lib/$arch/pkgconfig/kombi.pc" "usr/lib/$arch/libkombi.a" usr/share/doc/libkombi-dev/copyright \
  usr/share/doc/libkombi-dev/changelog.gz
check_deb kombi "usr/$bindir/kombi" "usr/lib/kombi/pack/dükat/duekat" usr/lib/kombi/pack/kombi \
  usr/share/man/man1/kombi.1.gz usr/share/doc/kombi/copyright usr/share/doc/kombi/changelog.gz
# The pack's launcher, for the games' way back, is the package's own.
[[ $(readlink -f "$work/deb/usr/lib/kombi/pack/kombi") == "$work/deb/usr/$bindir/kombi" ]] ||
  { echo "kombi: lib/kombi/pack/kombi is not the launcher" >&2; exit 1; }
"$work/deb/usr/$bindir/kombi" --version
