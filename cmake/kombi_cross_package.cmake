# The CMake package of a build for another machine, the page (Emscripten) or
# Windows (MinGW-w64), installed into a prefix of its own: the headers, the
# libraries of the targets, and the package that find_package(kombi) finds
# there. kombi_cross_package(TARGETS target...)
include(CMakePackageConfigHelpers)

function(kombi_cross_package)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "TARGETS")
  set(cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/kombi)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/kombi DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} PATTERN "*.in" EXCLUDE)
  install(FILES ${kombi_generated_include_dir}/kombi/base/version.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kombi/base)
  install(TARGETS ${arg_TARGETS} EXPORT kombi_targets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(EXPORT kombi_targets NAMESPACE kombi:: FILE kombi-targets.cmake DESTINATION ${cmake_dir})
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/kombi-config.cmake.in
    ${PROJECT_BINARY_DIR}/kombi-config.cmake INSTALL_DESTINATION ${cmake_dir})
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/kombi-config-version.cmake COMPATIBILITY SameMinorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/kombi-config.cmake ${PROJECT_BINARY_DIR}/kombi-config-version.cmake
    DESTINATION ${cmake_dir})
endfunction()
