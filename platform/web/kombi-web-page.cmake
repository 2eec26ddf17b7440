# kombi_web_page(), which builds a program on the toolkit into a page, for
# kombi's own build (platform/web/web.cmake) and for a program built on the
# installed package (find_package(kombi) with Emscripten). The page's files
# are in kombi_web_page_dir: platform/web/page/, or share/kombi/page/ of the
# installed package, which kombi-web-page-dir.cmake beside this file names.
if(NOT DEFINED kombi_web_page_dir)
  include(${CMAKE_CURRENT_LIST_DIR}/kombi-web-page-dir.cmake)
endif()

# kombi_web_page(TARGET folder TITLE title SOURCES source... [TITLES name=title...]):
# the program from the sources as <build>/folder/, a page with everything
# it loads: index.html, the page's script and style, the program's script
# and wasm file, the web app manifest, its icons and the service worker
# that keeps them for playing offline. TITLES names the tab's title while
# a program of the table runs (by its file's name).
function(kombi_web_page target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER;TITLE;NAME" "SOURCES;LIBRARIES;TITLES")
  set(folder ${PROJECT_BINARY_DIR}/${arg_FOLDER})
  set(page ${kombi_web_page_dir})
  if(COMMAND kombi_own_target)
    # kombi's own pages: built when asked for, held to kombi's warnings.
    add_executable(${target} EXCLUDE_FROM_ALL ${arg_SOURCES})
    kombi_own_target(${target})
    target_compile_options(${target} PRIVATE -Wno-sign-conversion)
  else()
    add_executable(${target} ${arg_SOURCES})
  endif()
  target_link_libraries(${target} PRIVATE ${arg_LIBRARIES} kombi::web)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${arg_NAME} SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${folder})
  # Emscripten's JavaScript optimiser needs acorn, which Debian keeps in
  # /usr/share/nodejs, where node does not look by itself.
  if(EXISTS /usr/share/nodejs/acorn AND NOT DEFINED ENV{NODE_PATH})
    set_target_properties(${target} PROPERTIES CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
  endif()
  set(KOMBI_PAGE_TITLE ${arg_TITLE})
  set(KOMBI_PAGE_PROGRAM ${arg_NAME})
  set(titles "\"${arg_NAME}\":\"${arg_TITLE}\"")
  foreach(pair ${arg_TITLES})
    string(REGEX REPLACE "^([^=]*)=(.*)$" "\"\\1\":\"\\2\"" entry "${pair}")
    string(APPEND titles ",${entry}")
  endforeach()
  set(KOMBI_PAGE_TITLES "{${titles}}")
  foreach(file index.html kombi-offline.js manifest.webmanifest)
    configure_file(${page}/${file}.in ${folder}/${file} @ONLY)
  endforeach()
  # The page's script: the font and the parts, in one file.
  set(script_parts ${page}/cp437-font.js ${page}/page-screen.js ${page}/page-canvas.js ${page}/page-input.js
    ${page}/page-layout.js ${page}/page-reader.js ${page}/kombi-page.js)
  add_custom_command(OUTPUT ${folder}/kombi-page.js
    COMMAND ${CMAKE_COMMAND} -E cat ${script_parts} > ${folder}/kombi-page.js
    DEPENDS ${script_parts} VERBATIM)
  set(copied ${folder}/kombi-page.js)
  foreach(file kombi-page.css icon.svg icon-192.png icon-512.png)
    add_custom_command(OUTPUT ${folder}/${file} COMMAND ${CMAKE_COMMAND} -E copy ${page}/${file} ${folder}/${file}
      DEPENDS ${page}/${file} VERBATIM)
    list(APPEND copied ${folder}/${file})
  endforeach()
  add_custom_target(${target}_files DEPENDS ${copied})
  add_dependencies(${target} ${target}_files)
endfunction()
