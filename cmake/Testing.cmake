# Every folder under tests/ that holds *_test.cpp files is one test program.
# Folders named "win32" hold tests that need Windows (Wine, a window or a
# device) and exist only in the Windows build; folders named "headless" test
# the host build's recording backends and exist only there. Host tests are
# labelled "host"; every test of the Windows build is labelled "wine". A
# folder's TestTargets.cmake, if any, adds to its program ${name}.
find_package(Threads REQUIRED)
if(WIN32)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
include(GoogleTest)

# The Windows build's test files: GoogleTest joins the precompiled system
# headers (cmake/Modules.cmake), and they are optimised less than the
# programs they test (which they link as built for the product): their own
# code only drives the tests.
set(TW_TEST_OPTIONS)
if(WIN32)
  set(TW_TEST_OPTIONS -O1)
  if(TW_PCH)
    add_library(tw_pch_test STATIC ${CMAKE_BINARY_DIR}/tw_pch.cpp)
    target_link_libraries(tw_pch_test PRIVATE GTest::gtest)
    target_compile_options(tw_pch_test PRIVATE ${TW_TEST_OPTIONS})
    target_precompile_headers(tw_pch_test PRIVATE ${TW_PCH_HEADERS} <gtest/gtest.h>)
    add_library(tw_pch_test_win32 STATIC ${CMAKE_BINARY_DIR}/tw_pch.cpp)
    target_link_libraries(tw_pch_test_win32 PRIVATE GTest::gtest)
    target_compile_options(tw_pch_test_win32 PRIVATE ${TW_TEST_OPTIONS})
    target_precompile_headers(tw_pch_test_win32 PRIVATE <gtest/gtest.h> <windows.h>)
  endif()
endif()

set(TW_TEST_LIBS common_core game_data editor_framework editor_data editor_graphics editor_database editor_flows editor_shell game_shell game_play sample_game)
if(WIN32)
  list(APPEND TW_TEST_LIBS common_device)
else()
  list(APPEND TW_TEST_LIBS common_render common_sound common_window)
endif()

# Shared test helpers (temporary folders, byte builders).
file(GLOB tw_support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
add_library(tw_test_support STATIC ${tw_support} ${CMAKE_SOURCE_DIR}/tests/support/TestSupport.h)
target_link_libraries(tw_test_support PUBLIC ${TW_TEST_LIBS} GTest::gtest)
target_compile_options(tw_test_support PRIVATE ${TW_TEST_OPTIONS})
tw_use_pch(tw_test_support test)
tw_use_unity(tw_test_support test)

# The Windows test programs' entry: GoogleTest's run inside a job that ends
# every program a test started when the test program ends, and a time limit
# for each test (tests/support/win32/TestMain.cpp). The host build uses
# GoogleTest's own entry: its programs start nothing, and CTest limits each test.
if(WIN32)
  add_library(tw_test_main STATIC ${CMAKE_SOURCE_DIR}/tests/support/win32/TestMain.cpp)
  target_link_libraries(tw_test_main PUBLIC common_platform GTest::gtest)
  target_compile_options(tw_test_main PRIVATE ${TW_TEST_OPTIONS})
  tw_use_pch(tw_test_main test)
  set(tw_test_entry tw_test_main)
  # Holds the desktop of a Wine session for a whole test run (scripts/test.sh),
  # so that no test program's output is held open by the desktop process.
  # With the programs' manifest, as every program the build makes.
  add_executable(hold_desktop ${CMAKE_SOURCE_DIR}/tests/support/win32/HoldDesktop.cpp ${TW_APP_RESOURCES})
  target_include_directories(hold_desktop PRIVATE ${CMAKE_SOURCE_DIR}/common/platform/win32)
  # Puts back, in run.sh's prefix, the sound drivers a test program killed
  # early left switched off there, as its record says (scripts/run.sh,
  # before it starts the programs).
  add_executable(restore_sound ${CMAKE_SOURCE_DIR}/tests/support/win32/RestoreSound.cpp ${TW_APP_RESOURCES})
  target_include_directories(restore_sound PRIVATE ${CMAKE_SOURCE_DIR}/common/platform/win32)
  # scripts/run.sh's player's folder, displays, prefix, repair of the sound
  # drivers and endings, with stubs for the set-up and the programs it
  # starts. The repair runs in the session's prefix: alone.
  add_test(NAME test_scripts_run COMMAND bash ${CMAKE_SOURCE_DIR}/tests/scripts/run_test.sh
           $<TARGET_FILE:restore_sound>)
  set_tests_properties(test_scripts_run PROPERTIES LABELS "wine;display" RUN_SERIAL ON TIMEOUT 300)
  # The test run's set-up and session ends leave run.sh's Wine prefix alone
  # (prefixes of its own under a build folder of its own).
  add_test(NAME test_scripts_prefixes COMMAND bash ${CMAKE_SOURCE_DIR}/tests/scripts/prefixes_test.sh)
  set_tests_properties(test_scripts_prefixes PROPERTIES LABELS wine TIMEOUT 600)
else()
  set(tw_test_entry GTest::gtest_main)
endif()

set(TW_HOST_TEST_SHARDS 4 CACHE STRING "Processes each host test program's tests are shared among")

# tw_add_writes_stop_test(PROGRAM KIB FILTER): the test program again, only
# the tests of FILTER, with the size of the files it writes limited to KIB KiB
# (tests/support/writes-stop.sh): a disk that takes no more.
function(tw_add_writes_stop_test name kib filter)
  if(WIN32)
    add_test(NAME ${name}_writes_stop
             COMMAND bash ${CMAKE_SOURCE_DIR}/tests/support/writes-stop.sh --wine ${kib}
                     ${CMAKE_SOURCE_DIR}/tests/support/win32/wine-test.sh
                     $<TARGET_FILE:${name}> --gtest_filter=${filter} --gtest_color=no)
    set(label wine)
  else()
    add_test(NAME ${name}_writes_stop
             COMMAND bash ${CMAKE_SOURCE_DIR}/tests/support/writes-stop.sh ${kib}
                     $<TARGET_FILE:${name}> --gtest_filter=${filter} --gtest_color=no)
    set(label host)
  endif()
  set_tests_properties(${name}_writes_stop PROPERTIES LABELS ${label} TIMEOUT 300)
endfunction()

function(tw_add_test_dir dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  if(NOT srcs)
    return()
  endif()
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${dir})
  string(REPLACE "/" "_" name "test_${rel}")
  if(WIN32)
    # Dialog templates the tests run (UTF-8 resource scripts).
    file(GLOB rcs CONFIGURE_DEPENDS ${dir}/*.rc)
    # They include the programs' scripts, which the resource compiler reports
    # no dependencies for: without this an edited dialog stays stale here.
    file(GLOB app_rcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*.rc)
    if(rcs)
      set_source_files_properties(${rcs} PROPERTIES OBJECT_DEPENDS "${app_rcs};${TW_RC_ID_LISTS}")
    endif()
    list(APPEND srcs ${rcs})
  endif()
  add_executable(${name} ${srcs} ${TW_APP_RESOURCES})
  target_link_libraries(${name} PRIVATE tw_test_support ${TW_TEST_LIBS} ${tw_test_entry} Threads::Threads)
  target_compile_options(${name} PRIVATE ${TW_TEST_OPTIONS})
  # A program of files under "win32" batches them too: only this build has
  # them, and a test file that leaves out an include it needs shows with
  # TW_UNITY=OFF, as in the other test programs.
  set(kind test)
  if(WIN32 AND dir MATCHES "/win32$")
    set(kind test_win32)
  endif()
  tw_use_pch(${name} ${kind})
  tw_use_unity(${name} ${kind})
  if(WIN32)
    # One Wine process per program: far cheaper than one per test case. Run
    # through a script that says how a failed program ended.
    add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/tests/support/win32/wine-test.sh $<TARGET_FILE:${name}>
             --gtest_color=no)
    set_tests_properties(${name} PROPERTIES LABELS wine TIMEOUT 1200)
    # Tests that type on the keyboard and take screenshots own the display.
    # scripts/test.sh runs these ("display") in a Wine session and on a
    # display of their own, one after another, beside the others.
    if(EXISTS ${dir}/RUN_SERIAL)
      set_tests_properties(${name} PROPERTIES RUN_SERIAL ON LABELS "wine;display")
    endif()
  else()
    # A few processes per program, each running its share of the program's
    # tests (GoogleTest's sharding): a sanitizer program's start costs about
    # what a test does, so one process per test doubled the run, while a few
    # shards still spread a program over the cores. Generous limits: the
    # image comparisons start ImageMagick dozens of times, which takes minutes
    # on a busy machine; the limits only catch hangs.
    foreach(i RANGE 1 ${TW_HOST_TEST_SHARDS})
      math(EXPR index "${i} - 1")
      add_test(NAME ${name}/${i} COMMAND ${name} --gtest_color=no)
      set_tests_properties(${name}/${i} PROPERTIES LABELS host TIMEOUT 900
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${TW_HOST_TEST_SHARDS};GTEST_SHARD_INDEX=${index}")
    endforeach()
  endif()
  if(EXISTS ${dir}/TestTargets.cmake)
    include(${dir}/TestTargets.cmake)
  endif()
endfunction()

file(GLOB_RECURSE tw_all_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*_test.cpp)
set(tw_dirs)
foreach(t ${tw_all_tests})
  get_filename_component(d ${t} DIRECTORY)
  if(d MATCHES "/win32$" AND NOT WIN32)
    continue()
  endif()
  if(d MATCHES "/headless$" AND WIN32)
    continue()
  endif()
  list(APPEND tw_dirs ${d})
endforeach()
list(REMOVE_DUPLICATES tw_dirs)
foreach(d ${tw_dirs})
  tw_add_test_dir(${d})
endforeach()
