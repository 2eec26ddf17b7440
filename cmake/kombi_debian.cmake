# debian/changelog's first entry gives the Debian packages their version,
# which must be the project's, and their maintainer.
# kombi_debian_changelog(VAR): VAR is the maintainer, "Name <address>".
function(kombi_debian_changelog var)
  file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog lines)
  list(GET lines 0 head)
  string(REGEX MATCH "\\(([^)]*)\\)" _ "${head}")
  if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "debian/changelog is at ${CMAKE_MATCH_1}, the project at ${PROJECT_VERSION}")
  endif()
  foreach(line ${lines})
    if(line MATCHES "^ -- (.*>)  ")
      set(${var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "debian/changelog names no maintainer")
endfunction()
