# The Windows machine's tests, run under Wine from the host build: the unit
# tests built with the cross compiler, the launcher end to end in tmux (the
# way back from a game too), and examples/hello built on the installed
# package.
# They share one Wine prefix in the cross build (made once) and one Wine
# server, which the last of them stops.
set(kombi_wine_script ${PROJECT_SOURCE_DIR}/platform/windows/wine.sh)

add_test(NAME windows.wine_start COMMAND bash ${kombi_wine_script} ${kombi_windows_build} start)
add_test(NAME windows.wine_stop COMMAND bash ${kombi_wine_script} ${kombi_windows_build} stop)
set_tests_properties(windows.wine_start PROPERTIES FIXTURES_SETUP windows_wine LABELS windows TIMEOUT 300)
set_tests_properties(windows.wine_stop PROPERTIES FIXTURES_CLEANUP windows_wine LABELS windows TIMEOUT 60)

add_test(NAME windows.unit
  COMMAND bash ${kombi_wine_script} ${kombi_windows_build} run ${kombi_windows_build}/windows_unit_tests.exe --gtest_brief=1)
add_test(NAME windows.launcher
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/launcher_test.sh ${kombi_windows_build} ${PROJECT_BINARY_DIR})
add_test(NAME windows.way_back
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/way_back_test.sh ${kombi_windows_build} ${PROJECT_BINARY_DIR})
add_test(NAME windows.hello COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/hello_test.sh ${kombi_windows_build})
add_test(NAME windows.best_list
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/best_list_test.sh ${kombi_windows_build} ${PROJECT_BINARY_DIR})
add_test(NAME windows.roster
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/roster_test.sh ${kombi_windows_build} ${PROJECT_BINARY_DIR})
set_tests_properties(windows.unit windows.launcher windows.way_back windows.hello windows.best_list windows.roster
  PROPERTIES
  FIXTURES_REQUIRED windows_wine LABELS windows TIMEOUT 300)
# Wine starting its services and programs takes every core for a moment,
# enough to hold up the terminal tests' timed keys: the Windows tests run
# while nothing else does.
set_tests_properties(windows.wine_start windows.unit windows.launcher windows.way_back windows.hello windows.best_list
  windows.roster
  windows.wine_stop
  PROPERTIES RUN_SERIAL ON)
