# The CMake package of a build for another machine, the page (Emscripten) or
# Windows (MinGW-w64), in a folder of the prefix named after the machine's
# triplet, as Debian keeps MinGW-w64's libraries (/usr/x86_64-w64-mingw32):
# the headers, the libraries of the targets, and the package that
# find_package(kombi) finds there. Its Debian package, NAME, holds that folder
# under /usr with the licence and the changelog (`cpack -G DEB` in the build).
# kombi_cross_package(NAME package DEPENDS debian-depends SUMMARY line
#   DESCRIPTION text TARGETS target...), the folder kombi_cross_root.
include(CMakePackageConfigHelpers)
include(${CMAKE_CURRENT_LIST_DIR}/kombi_debian.cmake)

function(kombi_cross_package)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;DEPENDS;SUMMARY;DESCRIPTION" "TARGETS")
  set(root ${kombi_cross_root})
  set(cmake_dir ${root}/lib/cmake/kombi)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/kombi DESTINATION ${root}/include PATTERN "*.in" EXCLUDE)
  install(FILES ${kombi_generated_include_dir}/kombi/base/version.h DESTINATION ${root}/include/kombi/base)
  install(TARGETS ${arg_TARGETS} EXPORT kombi_targets ARCHIVE DESTINATION ${root}/lib)
  install(EXPORT kombi_targets NAMESPACE kombi:: FILE kombi-targets.cmake DESTINATION ${cmake_dir})
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/kombi-config.cmake.in
    ${PROJECT_BINARY_DIR}/kombi-config.cmake INSTALL_DESTINATION ${cmake_dir})
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/kombi-config-version.cmake COMPATIBILITY SameMinorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/kombi-config.cmake ${PROJECT_BINARY_DIR}/kombi-config-version.cmake
    DESTINATION ${cmake_dir})

  # The Debian package: libraries for another machine, so of no architecture
  # of Debian's, in the folder Debian keeps such libraries in (which lintian
  # is told, as for Debian's own MinGW-w64 packages).
  kombi_debian_changelog(maintainer)
  set(docdir share/doc/${arg_NAME})
  execute_process(COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/debian/changelog
    OUTPUT_FILE ${PROJECT_BINARY_DIR}/changelog.gz)
  install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${docdir})
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${docdir} RENAME copyright)
  file(WRITE ${PROJECT_BINARY_DIR}/lintian-overrides
    "# Libraries built for another machine, in the folder of its triplet: their\n"
    "# code is in sections the host's tools do not read.\n"
    "${arg_NAME}: arch-independent-package-contains-binary-or-object\n"
    "${arg_NAME}: non-standard-dir-in-usr\n"
    "${arg_NAME}: file-in-unusual-dir\n"
    "${arg_NAME}: no-code-sections\n")
  install(FILES ${PROJECT_BINARY_DIR}/lintian-overrides DESTINATION share/lintian/overrides RENAME ${arg_NAME})
  set(CPACK_GENERATOR DEB PARENT_SCOPE)
  set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};kombi;Unspecified;/" PARENT_SCOPE)
  set(CPACK_PACKAGE_NAME ${arg_NAME} PARENT_SCOPE)
  set(CPACK_PACKAGE_CONTACT "${maintainer}" PARENT_SCOPE)
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake" PARENT_SCOPE)
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${arg_SUMMARY}\n${arg_DESCRIPTION}" PARENT_SCOPE)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr PARENT_SCOPE)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT PARENT_SCOPE)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE all PARENT_SCOPE)
  set(CPACK_DEBIAN_PACKAGE_SECTION libdevel PARENT_SCOPE)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${arg_DEPENDS}" PARENT_SCOPE)
endfunction()
