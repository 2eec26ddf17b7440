# What `cmake --install` puts where, the CMake package that find_package(kombi)
# finds, the pkg-config files, and the two Debian packages (`cpack -G DEB`):
# kombi, the launcher and its demo pack (component "games"), and libkombi-dev,
# the toolkit for building on it (component "dev").
include(CMakePackageConfigHelpers)

set(kombi_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/kombi)
# Each package keeps its documents under its own name, as Debian does.
set(kombi_games_docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/kombi)
set(kombi_dev_docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/libkombi-dev)

# Every file the installation copies out of the build, checked before the
# first is copied: an installation from a build that lacks one (after `make
# run`, which builds only the programs) stops with nothing copied, and says
# what to build. kombi_install_parts builds exactly these.
set(kombi_installed_targets kombi kombi_machine_common kombi_terminal kombi_memory kombi_command)
foreach(game ${kombi_games})
  list(APPEND kombi_installed_targets game_${game})
endforeach()
if(TARGET kombi_testing)
  list(APPEND kombi_installed_targets kombi_testing)
endif()
add_custom_target(kombi_install_parts)
add_dependencies(kombi_install_parts ${kombi_installed_targets})
set(kombi_installed_files)
foreach(target ${kombi_installed_targets})
  list(APPEND kombi_installed_files "$<TARGET_FILE:${target}>")
endforeach()

# --- the check before anything is copied ----------------------------------------
# The manual and the Debian changelog are made by the build too.
find_program(KOMBI_GZIP gzip)
set(kombi_manual ${PROJECT_BINARY_DIR}/kombi.1.gz)
set(kombi_changelog ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${kombi_manual} ${kombi_changelog}
  # No name or time in the gzip header, so that two builds give the same files.
  COMMAND ${KOMBI_GZIP} -9 -n -c ${PROJECT_SOURCE_DIR}/docs/kombi.1 > ${kombi_manual}
  COMMAND ${KOMBI_GZIP} -9 -n -c ${PROJECT_SOURCE_DIR}/debian/changelog > ${kombi_changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/kombi.1 ${PROJECT_SOURCE_DIR}/debian/changelog VERBATIM)
add_custom_target(kombi_compressed_docs ALL DEPENDS ${kombi_manual} ${kombi_changelog})
add_dependencies(kombi_install_parts kombi_compressed_docs)
list(APPEND kombi_installed_files ${kombi_manual} ${kombi_changelog})

string(JOIN "\" \"" kombi_installed_list ${kombi_installed_files})
install(CODE "
  set(missing)
  foreach(file \"${kombi_installed_list}\")
    if(NOT EXISTS \"\${file}\")
      list(APPEND missing \"\${file}\")
    endif()
  endforeach()
  if(missing)
    string(REPLACE \";\" \"\\n  \" missing \"\${missing}\")
    message(FATAL_ERROR \"Nothing installed: the build lacks\\n  \${missing}\\n\"
      \"Build what the installation needs first: cmake --build ${PROJECT_BINARY_DIR} --target kombi_install_parts \"
      \"(make install does both).\")
  endif()" ALL_COMPONENTS)

# --- libkombi-dev: headers, libraries, the CMake package, pkg-config ---------------
install(DIRECTORY include/kombi DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev PATTERN "*.in" EXCLUDE)
install(FILES ${kombi_generated_include_dir}/kombi/base/version.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kombi/base COMPONENT dev)
install(TARGETS kombi kombi_machine_common kombi_terminal kombi_memory EXPORT kombi_targets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
install(EXPORT kombi_targets NAMESPACE kombi:: FILE kombi-targets.cmake
  DESTINATION ${kombi_cmake_dir} COMPONENT dev)
# The test kit stands on GoogleTest, so it has its own export set: a program
# that does not test finds kombi without GoogleTest installed.
if(TARGET kombi_testing)
  install(TARGETS kombi_testing EXPORT kombi_testing_targets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
  install(EXPORT kombi_testing_targets NAMESPACE kombi:: FILE kombi-testing-targets.cmake
    DESTINATION ${kombi_cmake_dir} COMPONENT dev)
endif()

configure_package_config_file(cmake/kombi-config.cmake.in ${PROJECT_BINARY_DIR}/kombi-config.cmake
  INSTALL_DESTINATION ${kombi_cmake_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/kombi-config-version.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/kombi-config.cmake ${PROJECT_BINARY_DIR}/kombi-config-version.cmake
  DESTINATION ${kombi_cmake_dir} COMPONENT dev)

# The pkg-config files name the prefix relative to themselves, so that they
# hold wherever the tree is unpacked (a temporary prefix, the Debian package).
file(RELATIVE_PATH kombi_pc_prefix /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" kombi_pc_prefix "${kombi_pc_prefix}")
foreach(pc kombi kombi-testing)
  configure_file(cmake/${pc}.pc.in ${PROJECT_BINARY_DIR}/${pc}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
endforeach()

install(FILES README.md DESTINATION ${kombi_dev_docdir} COMPONENT dev)
install(DIRECTORY docs/ DESTINATION ${kombi_dev_docdir} COMPONENT dev PATTERN "*.1" EXCLUDE)

# --- kombi: the launcher and its demo pack -------------------------------------------
# The launcher starts the games from the directories "dükat" and "venda" in
# its current directory; the pack is installed as such a folder, where a
# Debian system keeps a package's own programs (lib/kombi, not the libraries'
# multiarch directory). `kombi --demo` finds it from the launcher's own
# directory, and a game's way back finds the launcher in it, as "kombi".
# The Debian package puts the launcher in games/ (CMAKE_INSTALL_BINDIR).
install(TARGETS kombi_command RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT games)
set(kombi_pack_dir lib/kombi/pack)
file(RELATIVE_PATH kombi_pack_from_bindir /${CMAKE_INSTALL_BINDIR} /${kombi_pack_dir})
target_compile_definitions(kombi_command PRIVATE KOMBI_DEMO_PACK="${kombi_pack_from_bindir}")
install(TARGETS game_duekat RUNTIME DESTINATION "${kombi_pack_dir}/dükat" COMPONENT games)
install(TARGETS game_venda RUNTIME DESTINATION ${kombi_pack_dir}/venda COMPONENT games)
file(RELATIVE_PATH kombi_launcher_from_pack /${kombi_pack_dir} /${CMAKE_INSTALL_BINDIR}/kombi)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/pack-launcher)
file(CREATE_LINK ${kombi_launcher_from_pack} ${PROJECT_BINARY_DIR}/pack-launcher/kombi SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/pack-launcher/kombi DESTINATION ${kombi_pack_dir} COMPONENT games)

# The manual page, compressed as Debian keeps them.
install(FILES ${kombi_manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT games)

# --- both: the licence and the changelog -----------------------------------------------
# Where a Debian system looks for a package's licence and its changelog.
foreach(component games dev)
  install(FILES LICENSE DESTINATION ${kombi_${component}_docdir} RENAME copyright COMPONENT ${component})
  install(FILES ${kombi_changelog} DESTINATION ${kombi_${component}_docdir} COMPONENT ${component})
endforeach()
install(FILES README.md CHANGELOG.md DESTINATION ${kombi_games_docdir} COMPONENT games)

# --- the Debian packages ------------------------------------------------------------
include(cmake/kombi_debian.cmake)
kombi_debian_changelog(kombi_maintainer)

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL games dev)
set(CPACK_PACKAGE_NAME kombi)
set(CPACK_PACKAGE_VENDOR "The kombi developers")
set(CPACK_PACKAGE_CONTACT "${kombi_maintainer}")
# Each package's description starts with its own summary line; CPack puts a
# summary of its own before it unless the summary is its default one.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_GAMES_PACKAGE_NAME kombi)
set(CPACK_DEBIAN_GAMES_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAMES_DESCRIPTION "Launcher and demo pack of two text-mode trading games
The launcher of a pack of two text-mode trading games, DÜKAT 7000 (shares)
and VENDA (a merchant's voyages), with the games themselves, for terminals
of 80 x 24 cells and larger, with the mouse where the terminal reports it.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libkombi-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
# The headers are C++20 for the compiler that built the libraries.
string(REGEX MATCH "^[0-9]+" kombi_gcc_major "${CMAKE_CXX_COMPILER_VERSION}")
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libstdc++-${kombi_gcc_major}-dev | libstdc++-dev")
set(CPACK_DEBIAN_DEV_PACKAGE_SUGGESTS "cmake, pkg-config, libgtest-dev")
set(CPACK_DEBIAN_DEV_DESCRIPTION "Text-window toolkit for 80 x 25 screens (development files)
Screen primitives, framed windows with shadows, menus, a field editor,
message, input and choice boxes for programs on a text screen; the terminal
machine they run on, and a PC held in memory with a test kit for testing
them. Static libraries, headers, the CMake package and pkg-config files.")
find_program(KOMBI_FILE file)
set(kombi_raw_file ${PROJECT_BINARY_DIR}/file-raw)
file(WRITE ${kombi_raw_file} "#!/bin/sh\nexec '${KOMBI_FILE}' -r \"$@\"\n")
file(CHMOD ${kombi_raw_file} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)
configure_file(cmake/kombi_cpack_options.cmake.in ${PROJECT_BINARY_DIR}/kombi_cpack_options.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/kombi_cpack_options.cmake)
include(CPack)
