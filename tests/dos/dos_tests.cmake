# Tests of the DOS programs in DOSBox. Test programs of their own run beside
# them (tests/dos/programs/NAME.cpp becomes <build>/dos/NAME.COM), and each
# screen they record is checked against the same run on the memory machine.

file(GLOB kombi_dos_test_support_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/support/*.cpp)
add_library(kombi_dos_test_support OBJECT ${kombi_dos_test_support_sources})
kombi_dos_target(kombi_dos_test_support ${kombi_dos_runtime_flags})

set(kombi_dos_test_programs)
file(GLOB kombi_dos_test_program_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/programs/*.cpp)
foreach(source ${kombi_dos_test_program_sources})
  get_filename_component(name ${source} NAME_WE)
  string(TOUPPER ${name} file)
  kombi_dos_program(dos_test_${name} ${file} ${source} OBJECTS kombi_dos_core kombi_dos_test_support LOW_MEMORY)
  list(APPEND kombi_dos_test_programs dos_test_${name})
endforeach()

# The newer services one after the other, as SERVICES.COM.
kombi_dos_program(dos_test_services SERVICES ${CMAKE_CURRENT_LIST_DIR}/entries/services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/services_demo.cpp OBJECTS kombi_dos_core)

# The games as the DOS build has them, on the memory machine.
set(kombi_dos_check_game_sources ${kombi_game_common_sources})
foreach(game ${kombi_games})
  list(APPEND kombi_dos_check_game_sources ${kombi_game_${game}_sources})
endforeach()
add_executable(dos_screen_check ${CMAKE_CURRENT_LIST_DIR}/screen_check.cpp ${kombi_dos_check_game_sources}
  ${CMAKE_CURRENT_LIST_DIR}/services_demo.cpp)
kombi_own_target(dos_screen_check)
target_compile_definitions(dos_screen_check PRIVATE ${kombi_dos_game_definitions})
target_link_libraries(dos_screen_check PRIVATE kombi_launcher kombi_memory)

# One test for each case of launcher_test.sh, each its own DOSBox on its own
# display, so that they run side by side.
foreach(case escape_ends up_from_item_1_is_ende duekat_is_out_of_reach venda_starts_in_its_directory venda_plays venda_goes_back ten_round_trips
    duekat_plays monochrome_display venda_missing venda_cannot_start
    mouse_driver_is_reached too_little_memory services files_are_kept)
  add_test(NAME dos.${case}
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/launcher_test.sh ${case} ${kombi_dos_dir} $<TARGET_FILE:dos_screen_check>)
  set_tests_properties(dos.${case} PROPERTIES LABELS dos TIMEOUT 60)
endforeach()
set_tests_properties(dos.ten_round_trips PROPERTIES TIMEOUT 180)

# The heap's bookkeeping, tested on the host.
add_executable(dos_heap_tests ${CMAKE_CURRENT_LIST_DIR}/heap_blocks_test.cpp
  ${PROJECT_SOURCE_DIR}/platform/dos/runtime/heap_blocks.cpp)
kombi_own_target(dos_heap_tests)
target_link_libraries(dos_heap_tests PRIVATE GTest::gtest_main)
gtest_discover_tests(dos_heap_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS unit)
