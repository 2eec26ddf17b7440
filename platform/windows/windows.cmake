# The Windows console machine.
#
# In the cross build (the toolchain file toolchain-mingw.cmake, WIN32): the
# machine as kombi::windows, kombi.exe and the games' programs from the same
# sources as on the other machines, the pack laid out as the launcher expects
# it (<build>/pack, and <build>/kombi-windows.zip), and the machine's unit
# tests. In the host build: that cross build beside it (<build>-windows), and
# its tests under Wine registered with the host's, label "windows".

if(WIN32)
  kombi_component(windows FOLDERS platform/windows)
  # With the terminal's way in (entries/terminal_run.cpp): a program written
  # for the terminal machine runs on the console machine.
  kombi_add_library(windows ${kombi_windows_sources} ${CMAKE_CURRENT_LIST_DIR}/entries/terminal_run.cpp)
  target_link_libraries(kombi_windows PUBLIC kombi_machine_common)
  # A program on it needs nothing but Windows: the C++ run-time linked in.
  target_link_options(kombi_windows INTERFACE -static)
  # kombi::terminal is the console machine here, so that a program written
  # for the terminal (kombi::terminal::run) builds unchanged.
  add_library(kombi_terminal INTERFACE)
  add_library(kombi::terminal ALIAS kombi_terminal)
  set_target_properties(kombi_terminal PROPERTIES EXPORT_NAME terminal)
  target_link_libraries(kombi_terminal INTERFACE kombi_windows)

  add_library(kombi_launcher STATIC ${kombi_launcher_sources})
  kombi_own_target(kombi_launcher)
  target_link_libraries(kombi_launcher PUBLIC kombi)
  add_executable(kombi_command ${CMAKE_CURRENT_LIST_DIR}/entries/kombi.cpp)
  set_target_properties(kombi_command PROPERTIES OUTPUT_NAME kombi RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  target_link_libraries(kombi_command PRIVATE kombi_launcher kombi_windows)
  kombi_program(kombi_command)

  add_library(kombi_game_common STATIC ${kombi_game_common_sources})
  kombi_own_target(kombi_game_common)
  target_link_libraries(kombi_game_common PUBLIC kombi)
  set(kombi_windows_programs kombi_command)
  foreach(game ${kombi_games})
    add_library(game_${game}_lib STATIC ${kombi_game_${game}_sources})
    kombi_own_target(game_${game}_lib)
    target_link_libraries(game_${game}_lib PUBLIC kombi_game_common)
    add_executable(game_${game} ${CMAKE_CURRENT_LIST_DIR}/entries/${game}.cpp)
    set_target_properties(game_${game} PROPERTIES OUTPUT_NAME ${game} RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/games)
    target_link_libraries(game_${game} PRIVATE game_${game}_lib kombi_windows)
    kombi_program(game_${game})
    list(APPEND kombi_windows_programs game_${game})
  endforeach()

  add_custom_target(windows_pack ALL
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/make-pack.sh ${PROJECT_BINARY_DIR} ${kombi_games}
    DEPENDS ${kombi_windows_programs}
    COMMENT "Windows pack in ${PROJECT_BINARY_DIR}/pack")

  # The unit tests, on GoogleTest built from Debian's sources for Windows.
  set(kombi_googletest_source /usr/src/googletest CACHE PATH "GoogleTest's sources, built for Windows")
  if(KOMBI_TESTS AND EXISTS ${kombi_googletest_source}/CMakeLists.txt)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${kombi_googletest_source} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    file(GLOB kombi_windows_test_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/windows/*_test.cpp)
    add_executable(windows_unit_tests ${kombi_windows_test_sources})
    kombi_own_target(windows_unit_tests)
    target_link_libraries(windows_unit_tests PRIVATE kombi_windows gtest gtest_main)
    target_link_options(windows_unit_tests PRIVATE -static)
    # The end-to-end tests' programs: tests/windows/programs/NAME.cpp.
    file(GLOB kombi_windows_test_programs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/windows/programs/*.cpp)
    add_custom_target(windows_test_programs)
    foreach(source ${kombi_windows_test_programs})
      get_filename_component(name ${source} NAME_WE)
      add_executable(windows_${name} ${source})
      set_target_properties(windows_${name} PROPERTIES OUTPUT_NAME ${name} RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
      target_link_libraries(windows_${name} PRIVATE kombi_windows)
      kombi_program(windows_${name})
      add_dependencies(windows_test_programs windows_${name})
    endforeach()
  endif()

  # The CMake package for programs on the toolkit built with the same
  # toolchain file: find_package(kombi) gives kombi::kombi, kombi::windows and
  # kombi::terminal (the same console machine). The toolchain file is
  # installed with it, in share/kombi/, and finds the package in its prefix.
  if(KOMBI_INSTALL)
    include(${PROJECT_SOURCE_DIR}/cmake/kombi_cross_package.cmake)
    kombi_cross_package(NAME libkombi-mingw-w64-dev TARGETS kombi kombi_machine_common kombi_windows kombi_terminal
      DEPENDS "g++-mingw-w64-x86-64-posix"
      SUMMARY "Text-window toolkit for 80 x 25 screens (for Windows, MinGW-w64)"
      DESCRIPTION "The toolkit and its Windows console machine built with MinGW-w64 for
 64-bit Windows, with the toolchain file that builds a program on it into
 a Windows console program.")
    file(READ ${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake kombi_toolchain)
    file(WRITE ${PROJECT_BINARY_DIR}/toolchain-mingw.cmake "${kombi_toolchain}
# The kombi installed with this file, two folders up.
get_filename_component(kombi_prefix \${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
list(APPEND CMAKE_FIND_ROOT_PATH \${kombi_prefix})
list(APPEND CMAKE_PREFIX_PATH \${kombi_prefix})
")
    install(FILES ${PROJECT_BINARY_DIR}/toolchain-mingw.cmake DESTINATION ${kombi_cross_root}/share/kombi)
    # The pack, for `cmake --install` alone (the package holds the library).
    install(DIRECTORY ${PROJECT_BINARY_DIR}/pack/ DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT pack)
    include(CPack)
  endif()
  return()
endif()

# --- the host build: the cross build beside it, its tests under Wine ---------------
if(NOT kombi_is_top_level OR NOT KOMBI_TESTS OR KOMBI_SANITIZE OR KOMBI_FUZZ)
  return()
endif()
find_program(kombi_mingw_compiler x86_64-w64-mingw32-g++-posix)
find_program(kombi_wine wine)
if(NOT kombi_mingw_compiler OR NOT kombi_wine)
  message(STATUS "Windows machine: no MinGW-w64 or Wine, its tests are left out")
  return()
endif()

include(ExternalProject)
set(kombi_windows_build ${PROJECT_BINARY_DIR}-windows)
# The cross build runs inside the host build's own step: it keeps to a few jobs.
set(KOMBI_WINDOWS_JOBS 4 CACHE STRING "Parallel jobs of the Windows cross build")
ExternalProject_Add(windows_cross_build
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${kombi_windows_build}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake
    -DCMAKE_BUILD_TYPE=Release
    -DKOMBI_TESTS=ON
    -DKOMBI_WERROR=${KOMBI_WERROR}
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${kombi_windows_build} -j ${KOMBI_WINDOWS_JOBS}
    --target windows_pack windows_unit_tests windows_test_programs
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON)

# The memory machine's screens that the end-to-end test compares with.
add_executable(windows_memory_screen ${PROJECT_SOURCE_DIR}/tests/windows/memory_screen.cpp
  ${PROJECT_SOURCE_DIR}/examples/roster/roster.cpp)
set_target_properties(windows_memory_screen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
kombi_own_target(windows_memory_screen)
target_link_libraries(windows_memory_screen PRIVATE kombi_launcher kombi_memory)

include(${PROJECT_SOURCE_DIR}/tests/windows/windows_tests.cmake)

# `make bench` runs <build>/windows_idle_bench with the others.
if(KOMBI_BENCH)
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/windows_idle_bench
    CONTENT "#!/bin/sh\nexec bash ${PROJECT_SOURCE_DIR}/bench/windows_idle_bench.sh ${kombi_windows_build}\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endif()
