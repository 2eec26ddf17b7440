# The web machine: the core in a browser page, built with Emscripten.
#
# Under Emscripten (emcmake cmake -S . -B build-web) this builds kombi::web,
# the machine, and the pages: web_page, the pack in <build>/page/, and
# web_hello and web_roster, examples/hello and examples/roster in
# <build>/hello/ and <build>/roster/; `make web` builds web_pages.
# A program on the toolkit links kombi::web and calls kombi_web_page() to get
# its folder (see the README).
#
# In the host build it builds the pages the same way in <build>/web/ and
# registers the browser tests (label web), where Emscripten, Chromium and
# the npm packages are there.

# Kept in the cache, so that kombi_web_page() finds the page in a project that
# takes kombi in.
set(kombi_web_source_dir ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "The web machine's folder")
set(kombi_web_page_dir ${CMAKE_CURRENT_LIST_DIR}/page CACHE INTERNAL "The page's files")

if(EMSCRIPTEN)
  # A program start or end unwinds the program that ran: the programs and the
  # machine are compiled with exceptions, so that destructors run on the way.
  set(CMAKE_CXX_FLAGS "${CMAKE_CXX_FLAGS} -fexceptions")
  # Built for speed: a paste's keys run through the toolkit's drawing one by
  # one. -O2 makes the module and its script together a fifth larger than
  # -Oz, compressed (117 KB in place of 98 KB), and a key 1.6 times faster
  # (bench/web_paste_bench.mjs).
  set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

  # The page is a VT terminal: the VT part serves it as it serves a host's.
  kombi_component(vt FOLDERS platform/vt)
  kombi_component(web FOLDERS platform/web)
  kombi_add_library(web ${kombi_web_sources} ${kombi_vt_sources})
  # clang's -Wconversion also warns of every change of signedness, which g++
  # (the host's and the DOS build's compiler) does not; the core is held to
  # g++'s.
  #
  # A page holds one machine, one clock, one storage and one output: with the
  # whole program's classes in view at the link (LTO, hidden visibility),
  # every call of the core to the machine's virtual functions becomes a
  # direct one, which can be inlined, and which Asyncify can follow to the
  # waits it reaches, where an indirect call must be taken for one that may
  # wait. A paste's keys into a field, each drawn cell by cell through the
  # status port, take less than half the time (bench/web_paste_bench.mjs). A
  # program built with kombi::web is compiled the same way (the flags are
  # kombi::web's), so that its own classes are in view too.
  set(whole_program -flto -fwhole-program-vtables -fvisibility=hidden)
  foreach(target kombi kombi_machine_common kombi_web kombi_launcher kombi_game_common game_duekat_lib game_venda_lib)
    if(TARGET ${target})
      target_compile_options(${target} PRIVATE -Wno-sign-conversion ${whole_program})
    endif()
  endforeach()
  target_compile_options(kombi_web INTERFACE ${whole_program})
  target_link_options(kombi_web INTERFACE -flto)
  target_link_libraries(kombi_web PUBLIC kombi_machine_common)
  target_compile_options(kombi_web PUBLIC -fexceptions)
  # The toolkit is built without: it neither throws nor catches, and a
  # program start or end is thrown by the machine when the launcher or a game
  # asks, through the toolkit's end_program at most. Compiled with
  # exceptions, each call made while a string is alive would go through a
  # JavaScript wrapper (invoke_*) and back: nine for each key typed into a
  # field, a quarter of a paste's time (bench/web_paste_bench.mjs). With the
  # whole program in view the compiler knows that a function built without
  # exceptions throws nothing, and drops the cleanups and the catch around
  # its calls: end_program and fatal_error, which hand the end over to the
  # machine, are built with them. Only a fatal error ends from deeper inside
  # the toolkit: its report is gone by then, and what the callers of the
  # toolkit's function hold at such a programming error is not given back
  # (the run ends there).
  target_compile_options(kombi PRIVATE -fno-exceptions)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/toolkit/base/the_machine.cpp
    ${PROJECT_SOURCE_DIR}/toolkit/screen/fatal_error.cpp TARGET_DIRECTORY kombi
    PROPERTIES COMPILE_OPTIONS $<$<STREQUAL:$<TARGET_PROPERTY:NAME>,kombi>:-fexceptions>)
  set_property(TARGET kombi_web APPEND PROPERTY INTERFACE_LINK_DEPENDS
    $<BUILD_INTERFACE:${kombi_web_page_dir}/kombi-bridge.js>)
  # The functions the program calls in the page (page/kombi-bridge.js), and
  # of them the waits that suspend the program; a wait not named here would trap.
  # What can never reach one is not instrumented for them: allocation
  # (operator new, whose handler is never set), the standard library's throws
  # and std::terminate. Each calls through a pointer or a wrapper that
  # Asyncify must otherwise take for a wait, and with them every caller,
  # every string's growth among them: a paste's keys take a sixth less time.
  target_link_options(kombi_web INTERFACE
    "SHELL:--js-library $<BUILD_INTERFACE:${kombi_web_page_dir}/kombi-bridge.js>$<INSTALL_INTERFACE:$<INSTALL_PREFIX>/${kombi_cross_root}/share/kombi/page/kombi-bridge.js>"
    -O2 -fexceptions -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
    "-sASYNCIFY_IMPORTS=[\"kombi_page_wait_for_input\",\"kombi_page_sleep\",\"kombi_page_wait_for_restart\"]"
    "-sASYNCIFY_REMOVE=[\"operator.new(unsigned.long)\",\"std::terminate()\",\"std::__2::__throw_*\",\"std::__2::basic_string<*>::__throw_*\"]"
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=16777216 -sEXIT_RUNTIME=0)

  include(${kombi_web_source_dir}/kombi-web-page.cmake)

  kombi_web_page(web_page FOLDER page NAME kombi TITLE "kombi" TITLES "duekat=DÜKAT 7000" "venda=VENDA"
    SOURCES ${kombi_web_source_dir}/entries/kombi.cpp LIBRARIES kombi_launcher kombi_game_common game_duekat_lib game_venda_lib)
  kombi_web_page(web_hello FOLDER hello NAME hello TITLE "hello"
    SOURCES ${PROJECT_SOURCE_DIR}/examples/hello/main_web.cpp ${PROJECT_SOURCE_DIR}/examples/hello/hello.cpp)
  kombi_web_page(web_roster FOLDER roster NAME roster TITLE "roster"
    SOURCES ${PROJECT_SOURCE_DIR}/examples/roster/main_web.cpp ${PROJECT_SOURCE_DIR}/examples/roster/roster.cpp)
  add_custom_target(web_pages DEPENDS web_page web_hello web_roster)
  # The CMake package for programs on the toolkit built with Emscripten:
  # find_package(kombi) gives kombi::kombi, kombi::web and kombi_web_page(),
  # with the page's files in share/kombi/page/.
  if(KOMBI_INSTALL)
    include(${PROJECT_SOURCE_DIR}/cmake/kombi_cross_package.cmake)
    kombi_cross_package(NAME libkombi-web-dev TARGETS kombi kombi_machine_common kombi_web
      DEPENDS "emscripten"
      SUMMARY "Text-window toolkit for 80 x 25 screens (for the web page, Emscripten)"
      DESCRIPTION "The toolkit and its web machine built with Emscripten, the page's files
 and the CMake function kombi_web_page() that builds a program on it into
 a folder a web server serves as it is.")
    file(RELATIVE_PATH kombi_page_from_package /${kombi_cross_root}/lib/cmake/kombi /${kombi_cross_root}/share/kombi/page)
    file(WRITE ${PROJECT_BINARY_DIR}/kombi-web-page-dir.cmake
      "get_filename_component(kombi_web_page_dir \${CMAKE_CURRENT_LIST_DIR}/${kombi_page_from_package} ABSOLUTE)
set(kombi_web_page_dir \${kombi_web_page_dir} CACHE INTERNAL \"The page's files\")
")
    install(FILES ${kombi_web_source_dir}/kombi-web-page.cmake ${PROJECT_BINARY_DIR}/kombi-web-page-dir.cmake
      DESTINATION ${kombi_cross_root}/lib/cmake/kombi)
    install(DIRECTORY ${kombi_web_page_dir}/ DESTINATION ${kombi_cross_root}/share/kombi/page
      PATTERN "make-*.mjs" EXCLUDE)
    include(CPack)
    add_custom_target(kombi_web_install_parts DEPENDS kombi kombi_machine_common kombi_web)
  endif()
  if(EXISTS ${PROJECT_SOURCE_DIR}/tests/web/pack_variants.cpp)
    kombi_web_page(web_variants FOLDER variants NAME variants TITLE "kombi" TITLES "duekat=DÜKAT 7000" "venda=VENDA"
      SOURCES ${PROJECT_SOURCE_DIR}/tests/web/pack_variants.cpp LIBRARIES kombi_launcher kombi_game_common game_duekat_lib game_venda_lib)
    add_custom_target(web_test_pages DEPENDS web_pages web_variants)
  endif()
  return()
endif()

# --- the host build: the pages beside it, and their tests in Chromium -----------
if(NOT kombi_is_top_level OR NOT KOMBI_TESTS OR KOMBI_SANITIZE OR KOMBI_FUZZ)
  return()
endif()
find_program(KOMBI_EMCMAKE emcmake)
find_program(KOMBI_NODE node)
find_program(KOMBI_CHROMIUM NAMES chromium chromium-browser)
# The page's servers under hostile requests: node alone.
if(KOMBI_NODE)
  add_test(NAME web.servers COMMAND ${KOMBI_NODE} ${PROJECT_SOURCE_DIR}/tests/web/server_test.mjs)
  set_tests_properties(web.servers PROPERTIES LABELS web TIMEOUT 60)
endif()
if(NOT KOMBI_EMCMAKE OR NOT KOMBI_NODE OR NOT KOMBI_CHROMIUM)
  message(STATUS "The web machine's pages and tests need emscripten, node and chromium (tools/setup.sh installs them)")
  return()
endif()

set(kombi_web_build ${PROJECT_BINARY_DIR}/web)
add_custom_target(web_build ALL
  COMMAND bash ${kombi_web_source_dir}/build-pages.sh ${kombi_web_build} web_test_pages 4
  COMMENT "The web pages in ${kombi_web_build}")

# The memory machine's picture of the moments the tests look at.
add_executable(web_memory_screens ${PROJECT_SOURCE_DIR}/tests/web/memory_screens.cpp
  ${PROJECT_SOURCE_DIR}/examples/roster/roster.cpp)
kombi_own_target(web_memory_screens)
target_link_libraries(web_memory_screens PRIVATE kombi_memory kombi_launcher game_venda_lib)

set(kombi_web_test_environment
  KOMBI_WEB_PAGES=${kombi_web_build} KOMBI_MEMORY_SCREENS=$<TARGET_FILE:web_memory_screens>
  KOMBI_CHROMIUM=${KOMBI_CHROMIUM})
add_test(NAME web.paste COMMAND ${KOMBI_NODE} ${PROJECT_SOURCE_DIR}/tests/web/paste_test.mjs)
set_tests_properties(web.paste PROPERTIES LABELS web TIMEOUT 240 ENVIRONMENT "${kombi_web_test_environment}")
foreach(case IN ITEMS menu venda best_list mouse retrace errors hello roster fatal touch offline reader frame)
  add_test(NAME web.${case} COMMAND ${KOMBI_NODE} ${PROJECT_SOURCE_DIR}/tests/web/page_test.mjs ${case})
  set_tests_properties(web.${case} PROPERTIES LABELS web TIMEOUT 120 ENVIRONMENT "${kombi_web_test_environment}")
endforeach()

# examples/hello built for the page on the installed package alone.
add_test(NAME web.installed_hello COMMAND bash ${PROJECT_SOURCE_DIR}/tests/web/installed_hello_test.sh ${kombi_web_build})
set_tests_properties(web.installed_hello PROPERTIES LABELS web TIMEOUT 300 ENVIRONMENT "KOMBI_CHROMIUM=${KOMBI_CHROMIUM}")

# A paste of 10 MiB into VENDA's name box, beside paste_bench's.
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/web_paste_bench CONTENT
"#!/bin/sh
# A paste of 10 MiB into VENDA's name box in the page: its time and the module's memory.
KOMBI_CHROMIUM='${KOMBI_CHROMIUM}' exec '${KOMBI_NODE}' '${PROJECT_SOURCE_DIR}/bench/web_paste_bench.mjs' '${kombi_web_build}/page'
" FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The idle page's processor time, its size and the time to a usable menu.
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/web_idle_bench CONTENT
"#!/bin/sh
# The web page at rest: what it loads, how soon its menu is usable, and the processor time of 3 s at the menu.
KOMBI_CHROMIUM='${KOMBI_CHROMIUM}' exec '${KOMBI_NODE}' '${PROJECT_SOURCE_DIR}/bench/web_idle_bench.mjs' '${kombi_web_build}/page'
" FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# How soon the page's menu is usable and what the page loads, beside xterm.js
# alone writing the same screen, over loopback and a throttled link.
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/web_start_bench CONTENT
"#!/bin/sh
# The web page's start beside xterm.js alone: time to a usable menu and bytes, over loopback and 10 Mbit/s with 40 ms.
KOMBI_CHROMIUM='${KOMBI_CHROMIUM}' exec '${KOMBI_NODE}' '${PROJECT_SOURCE_DIR}/bench/web_start_bench.mjs' '${kombi_web_build}/page'
" FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
