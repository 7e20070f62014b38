# The template copy on a disk that takes no more (ProjectLoad_test.cpp): the
# program again, only that test, with the size of its files limited.
if(WIN32)
  add_test(NAME ${name}_writes_stop
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/support/writes-stop.sh --wine 64
                   ${CMAKE_SOURCE_DIR}/tests/support/win32/wine-test.sh
                   $<TARGET_FILE:${name}> --gtest_filter=ProjectLoadWritesStop.* --gtest_color=no)
  set_tests_properties(${name}_writes_stop PROPERTIES LABELS wine TIMEOUT 300)
else()
  add_test(NAME ${name}_writes_stop
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/support/writes-stop.sh 64
                   $<TARGET_FILE:${name}> --gtest_filter=ProjectLoadWritesStop.* --gtest_color=no)
  set_tests_properties(${name}_writes_stop PROPERTIES LABELS host TIMEOUT 300)
endif()
