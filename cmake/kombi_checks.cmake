# kombi's own checks: the unit tests, the lints, the end-to-end tests, the fuzz
# targets and the benchmarks. Only kombi's own build includes this file.

# The core is built once more as a real DOS program will build it: without
# exceptions and without RTTI. Nothing links this; it only has to compile.
add_library(kombi_core_dos_ready OBJECT ${kombi_toolkit_sources} ${kombi_launcher_sources})
kombi_own_target(kombi_core_dos_ready)
target_include_directories(kombi_core_dos_ready PRIVATE ${PROJECT_SOURCE_DIR}/include)
target_compile_options(kombi_core_dos_ready PRIVATE -fno-exceptions -fno-rtti)

if(NOT KOMBI_TESTS)
  return()
endif()

enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

# Every system text with a character beyond ASCII is written as "…"_cp437.
add_test(NAME lint.system_texts_are_cp437 COMMAND bash ${PROJECT_SOURCE_DIR}/tools/check-texts.sh)
# Every layer includes only the layers below it, and the core only what a
# 16-bit DOS build has.
add_test(NAME lint.layers COMMAND bash ${PROJECT_SOURCE_DIR}/tools/check-layers.sh)
# Every C++ file formatted as .clang-format says; every shell script clean
# under shellcheck.
add_test(NAME lint.format COMMAND bash ${PROJECT_SOURCE_DIR}/tools/check-format.sh)
add_test(NAME lint.shell COMMAND bash ${PROJECT_SOURCE_DIR}/tools/check-shell.sh)
# The sources clean under .clang-tidy's checks, as this build compiles them.
add_test(NAME lint.tidy COMMAND bash ${PROJECT_SOURCE_DIR}/tools/check-tidy.sh ${PROJECT_BINARY_DIR})
# Every C++ block of the documents compiles.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME lint.doc_snippets COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/check-doc-snippets.py
  ${CMAKE_CXX_COMPILER} ${PROJECT_BINARY_DIR}/generated/include
  ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/toolkit.md)
# The layer lint itself, on planted files.
add_test(NAME lint.layers_hold_new_files COMMAND bash ${PROJECT_SOURCE_DIR}/tests/lint/layers_test.sh)
# A plain literal beyond ASCII in a text or a list of items does not compile.
add_test(NAME compile.plain_literals_refused
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/compile/plain_literals_test.sh ${CMAKE_CXX_COMPILER}
    ${PROJECT_SOURCE_DIR}/include ${kombi_generated_include_dir})

# --- unit tests ---------------------------------------------------------------
# One test program for each folder of tests under tests/unit, named after its
# path (tests/unit/toolkit/window -> toolkit_window_tests) and linked with
# what that area tests. kombi_unit_tests(AREA folder LIBRARIES library...)
function(kombi_unit_tests)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "AREA" "LIBRARIES")
  string(REPLACE "/" "_" name ${arg_AREA})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/unit/${arg_AREA}/*.cpp)
  add_executable(${name}_tests ${sources})
  kombi_own_target(${name}_tests)
  target_link_libraries(${name}_tests PRIVATE ${arg_LIBRARIES} GTest::gtest_main)
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS unit)
  set_property(GLOBAL APPEND PROPERTY kombi_unit_areas ${arg_AREA})
endfunction()

kombi_unit_tests(AREA toolkit/base LIBRARIES kombi_testing)
kombi_unit_tests(AREA toolkit/screen LIBRARIES kombi_testing)
kombi_unit_tests(AREA toolkit/window LIBRARIES kombi_testing)
kombi_unit_tests(AREA toolkit/startup LIBRARIES kombi_testing)
kombi_unit_tests(AREA toolkit/interaction LIBRARIES kombi_testing)
kombi_unit_tests(AREA toolkit/services LIBRARIES kombi_testing)
kombi_unit_tests(AREA common LIBRARIES kombi_machine_common)
kombi_unit_tests(AREA memory LIBRARIES kombi_memory)
kombi_unit_tests(AREA vt/input LIBRARIES kombi_terminal)
kombi_unit_tests(AREA vt/presenter LIBRARIES kombi_terminal)
kombi_unit_tests(AREA terminal/pacing LIBRARIES kombi_terminal)
kombi_unit_tests(AREA terminal/guard LIBRARIES kombi_terminal)
kombi_unit_tests(AREA terminal/machine LIBRARIES kombi_terminal)
# The memory machine and the terminal machine run one table of the PC's cases;
# the terminal's pictures are read by the presenter tests' model of a terminal.
kombi_unit_tests(AREA witness LIBRARIES kombi_memory kombi_terminal)
target_sources(witness_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/unit/vt/presenter/virtual_terminal.cpp)
kombi_unit_tests(AREA launcher LIBRARIES kombi_testing kombi_launcher)
kombi_unit_tests(AREA games LIBRARIES kombi_testing game_duekat_lib game_venda_lib)
kombi_unit_tests(AREA docs LIBRARIES kombi_testing kombi_launcher game_venda_lib)
# The documentation's pictures are checked against the documents themselves.
target_compile_definitions(docs_tests PRIVATE KOMBI_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
# Every folder of tests is declared above.
get_property(declared GLOBAL PROPERTY kombi_unit_areas)
file(GLOB_RECURSE unit_sources CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/tests/unit ${PROJECT_SOURCE_DIR}/tests/unit/*.cpp)
foreach(source ${unit_sources})
  get_filename_component(area ${source} DIRECTORY)
  if(NOT area IN_LIST declared)
    message(FATAL_ERROR "tests/unit/${area}/ has tests but no kombi_unit_tests(AREA ${area} ...) in cmake/kombi_checks.cmake")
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
if(KOMBI_FUZZ)
  add_custom_target(fuzzers)  # `make fuzz` builds these alone
endif()
# kombi_fuzz_target(NAME name LIBRARIES library...): fuzz/NAME.cpp.
function(kombi_fuzz_target)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME" "LIBRARIES")
  set(name ${arg_NAME})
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
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
endfunction()

kombi_fuzz_target(NAME key_decoder_fuzz LIBRARIES kombi_terminal)
kombi_fuzz_target(NAME toolkit_calls_fuzz LIBRARIES kombi_memory)

# --- benchmarks -------------------------------------------------------------------
# kombi_benchmark(NAME name LIBRARIES library...): bench/NAME.cpp.
function(kombi_benchmark)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME" "LIBRARIES")
  add_executable(${arg_NAME} bench/${arg_NAME}.cpp)
  kombi_own_target(${arg_NAME})
  target_link_libraries(${arg_NAME} PRIVATE ${arg_LIBRARIES} benchmark::benchmark)
endfunction()

if(KOMBI_BENCH)
  find_package(benchmark REQUIRED)
  kombi_benchmark(NAME presenter_bench LIBRARIES kombi_memory kombi_terminal kombi_launcher)
  kombi_benchmark(NAME terminal_session_bench LIBRARIES kombi_terminal)
  kombi_benchmark(NAME slow_link_bench LIBRARIES kombi_terminal)
  kombi_benchmark(NAME paste_bench LIBRARIES kombi_terminal)
  kombi_benchmark(NAME start_instructions_bench LIBRARIES kombi_terminal)
  kombi_benchmark(NAME pause_frames_bench LIBRARIES kombi_terminal)
  kombi_benchmark(NAME ssh_sessions_bench LIBRARIES kombi_terminal)
  kombi_benchmark(NAME fewest_bytes_bench LIBRARIES kombi_memory kombi_terminal kombi_launcher game_venda_lib
                  game_duekat_lib)
endif()
