# kombi's own checks: the unit tests, the lints, the end-to-end tests, the fuzz
# targets and the benchmarks. Only kombi's own build includes this file.

# The core is built once more as a real DOS program will build it: without
# exceptions and without RTTI. Nothing links this; it only has to compile.
add_library(kombi_core_dos_ready OBJECT ${toolkit_sources} app/title_screen.cpp app/launcher.cpp)
kombi_own_target(kombi_core_dos_ready)
target_include_directories(kombi_core_dos_ready PRIVATE ${PROJECT_SOURCE_DIR}/include)
target_compile_options(kombi_core_dos_ready PRIVATE -fno-exceptions -fno-rtti)

if(NOT KOMBI_TESTS)
  return()
endif()

# The tables below give each program the libraries it is linked with:
# "name|library library ...".
function(kombi_split_row row name_var libraries_var)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 name)
  list(GET row 1 libraries)
  separate_arguments(libraries)
  set(${name_var} ${name} PARENT_SCOPE)
  set(${libraries_var} ${libraries} PARENT_SCOPE)
endfunction()

enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

# Every system text with a character beyond ASCII is written as "…"_cp437.
add_test(NAME lint.system_texts_are_cp437 COMMAND bash ${PROJECT_SOURCE_DIR}/tools/check-texts.sh)
# Every layer includes only the layers below it, and the core only what a
# 16-bit DOS build has.
add_test(NAME lint.layers COMMAND bash ${PROJECT_SOURCE_DIR}/tools/check-layers.sh)

# --- unit tests ---------------------------------------------------------------
# One test program per folder under tests/unit: tests/unit/window ->
# window_tests, linked with what that area tests.
set(unit_area_libraries
  "docs|kombi_testing kombi_launcher"
  "games|kombi_testing game_duekat_lib game_venda_lib"
  "key_decoder|kombi_terminal"
  "launcher|kombi_testing kombi_launcher"
  "presenter|kombi_terminal"
  "screen|kombi_testing"
  "terminal|kombi_terminal"
  "toolkit|kombi_testing"
  "ui|kombi_testing"
  "window|kombi_testing"
)
foreach(row ${unit_area_libraries})
  kombi_split_row("${row}" area libraries)
  file(GLOB area_sources CONFIGURE_DEPENDS tests/unit/${area}/*.cpp)
  add_executable(${area}_tests ${area_sources})
  kombi_own_target(${area}_tests)
  target_link_libraries(${area}_tests PRIVATE ${libraries} GTest::gtest_main)
  gtest_discover_tests(${area}_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS unit)
  list(APPEND unit_areas_in_table ${area})
endforeach()
# The documentation's pictures are checked against the documents themselves.
target_compile_definitions(docs_tests PRIVATE KOMBI_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
# A new folder of tests needs its row above.
file(GLOB unit_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/unit/*)
foreach(dir ${unit_dirs})
  get_filename_component(area ${dir} NAME)
  if(IS_DIRECTORY ${dir} AND NOT area IN_LIST unit_areas_in_table)
    message(FATAL_ERROR "tests/unit/${area}/ has no row in unit_area_libraries (cmake/kombi_checks.cmake)")
  endif()
endforeach()

# --- end-to-end tests ---------------------------------------------------------
# Small programs that the end-to-end tests drive: tests/e2e/programs/NAME.cpp
# becomes <build>/tests/NAME, built on the toolkit and the terminal machine.
file(GLOB e2e_programs CONFIGURE_DEPENDS tests/e2e/programs/*.cpp)
add_custom_target(kombi_e2e_programs ALL)
foreach(program_source ${e2e_programs})
  get_filename_component(name ${program_source} NAME_WE)
  add_executable(${name} ${program_source})
  kombi_own_target(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE kombi_terminal)
  add_dependencies(kombi_e2e_programs ${name})
endforeach()

# Each tests/e2e/*_test.sh runs the real program in tmux.
file(GLOB e2e_scripts CONFIGURE_DEPENDS tests/e2e/*_test.sh)
foreach(script ${e2e_scripts})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME e2e.${name} COMMAND bash ${script} $<TARGET_FILE:kombi_command> ${PROJECT_BINARY_DIR})
  set_tests_properties(e2e.${name} PROPERTIES LABELS e2e TIMEOUT 300)
endforeach()

# --- the installed package -----------------------------------------------------
# The examples built and tested on this build installed into a temporary
# prefix, with find_package and with pkg-config (CI also takes kombi in with
# FetchContent and checks the Debian package).
add_test(NAME install.examples COMMAND bash ${PROJECT_SOURCE_DIR}/tools/check-install.sh ${PROJECT_BINARY_DIR} examples)
set_tests_properties(install.examples PROPERTIES LABELS install TIMEOUT 600)

# --- fuzz targets ---------------------------------------------------------------
# fuzz/*_fuzz.cpp define LLVMFuzzerTestOneInput. With clang and KOMBI_FUZZ they
# become libFuzzer programs, everything instrumented for coverage and the
# sanitizers; otherwise each is built with a small driver that feeds it
# generated inputs, and runs as a test.
set(fuzz_target_libraries
  "key_decoder_fuzz|kombi_terminal"
  "toolkit_calls_fuzz|kombi_memory"
)
if(KOMBI_FUZZ)
  add_custom_target(fuzzers)  # `make fuzz` builds these alone
endif()
foreach(row ${fuzz_target_libraries})
  kombi_split_row("${row}" name libraries)
  set(fuzz_source fuzz/${name}.cpp)
  if(KOMBI_FUZZ)
    add_executable(${name} ${fuzz_source})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzzers ${name})
  else()
    add_executable(${name} ${fuzz_source} fuzz/driver/replay_main.cpp)
    add_test(NAME fuzz.${name} COMMAND ${name} --generated 20000)
    # Each target's seed corpus, fuzz/corpus/NAME/, replayed on every test run.
    add_test(NAME fuzz.${name}.corpus COMMAND ${name} ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
    set_tests_properties(fuzz.${name} fuzz.${name}.corpus PROPERTIES LABELS fuzz)
  endif()
  kombi_own_target(${name})
  target_link_libraries(${name} PRIVATE ${libraries})
endforeach()

# --- benchmarks -------------------------------------------------------------------
if(KOMBI_BENCH)
  find_package(benchmark REQUIRED)
  set(benchmark_libraries
    "presenter_bench|kombi_memory kombi_terminal kombi_launcher"
    "terminal_session_bench|kombi_terminal"
    "slow_link_bench|kombi_terminal"
    "paste_bench|kombi_terminal"
  )
  foreach(row ${benchmark_libraries})
    kombi_split_row("${row}" name libraries)
    add_executable(${name} bench/${name}.cpp)
    kombi_own_target(${name})
    target_link_libraries(${name} PRIVATE ${libraries} benchmark::benchmark)
  endforeach()
endif()
