# What `cmake --install` puts where, the CMake package that find_package(kombi)
# finds, the pkg-config files, and the Debian package (`cpack -G DEB`).
include(CMakePackageConfigHelpers)

set(kombi_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/kombi)

# --- headers and libraries ------------------------------------------------------
install(DIRECTORY include/kombi DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT kombi PATTERN "*.in" EXCLUDE)
install(FILES ${kombi_generated_include_dir}/kombi/base/version.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kombi/base COMPONENT kombi)
install(TARGETS kombi kombi_terminal kombi_memory EXPORT kombi_targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT kombi)
install(EXPORT kombi_targets NAMESPACE kombi:: FILE kombi-targets.cmake
  DESTINATION ${kombi_cmake_dir} COMPONENT kombi)
# The test kit stands on GoogleTest, so it has its own export set: a program
# that does not test finds kombi without GoogleTest installed.
if(TARGET kombi_testing)
  install(TARGETS kombi_testing EXPORT kombi_testing_targets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT kombi)
  install(EXPORT kombi_testing_targets NAMESPACE kombi:: FILE kombi-testing-targets.cmake
    DESTINATION ${kombi_cmake_dir} COMPONENT kombi)
endif()

configure_package_config_file(cmake/kombi-config.cmake.in ${PROJECT_BINARY_DIR}/kombi-config.cmake
  INSTALL_DESTINATION ${kombi_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/kombi-config-version.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/kombi-config.cmake ${PROJECT_BINARY_DIR}/kombi-config-version.cmake
  DESTINATION ${kombi_cmake_dir} COMPONENT kombi)

# The pkg-config files name the prefix relative to themselves, so that they
# hold wherever the tree is unpacked (a temporary prefix, the Debian package).
file(RELATIVE_PATH kombi_pc_prefix /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" kombi_pc_prefix "${kombi_pc_prefix}")
foreach(pc kombi kombi-testing)
  configure_file(cmake/${pc}.pc.in ${PROJECT_BINARY_DIR}/${pc}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT kombi)
endforeach()

# --- the launcher and its demo pack ----------------------------------------------
# The launcher starts the games from the directories "dükat" and "venda" in
# its current directory; the pack is installed as such a folder, where a
# Debian system keeps a package's own programs (lib/kombi, not the libraries'
# multiarch directory). `kombi --demo` finds it from the launcher's own
# directory, and a game's way back finds the launcher in it, as "kombi".
install(TARGETS kombi_command RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT kombi)
set(kombi_pack_dir lib/kombi/pack)
file(RELATIVE_PATH kombi_pack_from_bindir /${CMAKE_INSTALL_BINDIR} /${kombi_pack_dir})
target_compile_definitions(kombi_command PRIVATE KOMBI_DEMO_PACK="${kombi_pack_from_bindir}")
install(TARGETS game_duekat RUNTIME DESTINATION "${kombi_pack_dir}/dükat" COMPONENT kombi)
install(TARGETS game_venda RUNTIME DESTINATION ${kombi_pack_dir}/venda COMPONENT kombi)
file(RELATIVE_PATH kombi_launcher_from_pack /${kombi_pack_dir} /${CMAKE_INSTALL_BINDIR}/kombi)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/pack-launcher)
file(CREATE_LINK ${kombi_launcher_from_pack} ${PROJECT_BINARY_DIR}/pack-launcher/kombi SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/pack-launcher/kombi DESTINATION ${kombi_pack_dir} COMPONENT kombi)

# The manual page, compressed as Debian keeps them (no name or time in the
# gzip header, so that two builds give the same package).
find_program(KOMBI_GZIP gzip)
if(KOMBI_GZIP)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/kombi.1.gz
    COMMAND ${KOMBI_GZIP} -9 -n -c ${PROJECT_SOURCE_DIR}/docs/kombi.1 > ${PROJECT_BINARY_DIR}/kombi.1.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/kombi.1 VERBATIM)
  add_custom_target(kombi_manual ALL DEPENDS ${PROJECT_BINARY_DIR}/kombi.1.gz)
  install(FILES ${PROJECT_BINARY_DIR}/kombi.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT kombi)
else()
  install(FILES docs/kombi.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT kombi)
endif()

install(FILES LICENSE CHANGELOG.md README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT kombi)
# Where a Debian system looks for a package's licence.
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright COMPONENT kombi)
install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT kombi PATTERN "*.1" EXCLUDE)

# --- the Debian package -----------------------------------------------------------
# One package with the launcher, the demo pack and the library for building
# on it. The programs are linked statically, so it depends on nothing.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kombi)
set(CPACK_PACKAGE_VENDOR "The kombi developers")
set(CPACK_PACKAGE_CONTACT "The kombi developers <kombi@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "The launcher of a pack of two text-mode games, the games, and the
text-window toolkit they are built on: screen primitives, framed windows
with shadows, menus, a field editor, message, input and choice boxes, and
a PC held in memory for testing programs built on it.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cmake, pkg-config, g++, libgtest-dev")
include(CPack)
