# The saves on a disk that takes no more (SafeSaveWritesStop_test.cpp): the
# program again, only those tests, with the size of its files limited to
# 1088 KiB, a little past the file writer's first buffer of 1 MiB.
if(WIN32)
  add_test(NAME ${name}_writes_stop
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/support/writes-stop.sh --wine 1088
                   ${CMAKE_SOURCE_DIR}/tests/support/win32/wine-test.sh
                   $<TARGET_FILE:${name}> --gtest_filter=SafeSaveWritesStop.* --gtest_color=no)
  set_tests_properties(${name}_writes_stop PROPERTIES LABELS wine TIMEOUT 300)
else()
  add_test(NAME ${name}_writes_stop
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/support/writes-stop.sh 1088
                   $<TARGET_FILE:${name}> --gtest_filter=SafeSaveWritesStop.* --gtest_color=no)
  set_tests_properties(${name}_writes_stop PROPERTIES LABELS host TIMEOUT 300)
endif()
