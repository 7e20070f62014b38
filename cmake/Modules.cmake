# A module is a static library built from folders of sources. Files under a
# "win32" folder belong to the Windows build, files under "headless" to the
# host build; everything else is portable. New files are picked up by globbing,
# so adding a source never needs an edit here. A module's folder may lie in
# another module's: the module declared first takes its files, and the one
# over the parent folder leaves them out, so it must be declared after. Each
# module is listed (TW_MODULES) with its sources and folders, for the check of
# cmake/ModuleGraph.cmake.
function(tw_collect out)
  get_property(claimed GLOBAL PROPERTY TW_CLAIMED_DIRS)
  set(result)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    foreach(f ${found})
      if(f MATCHES "/win32/" AND NOT WIN32)
        continue()
      endif()
      if(f MATCHES "/headless/" AND WIN32)
        continue()
      endif()
      set(taken FALSE)
      foreach(c ${claimed})
        string(FIND "${f}" "${CMAKE_SOURCE_DIR}/${c}/" at)
        if(at EQUAL 0)
          set(taken TRUE)
        endif()
      endforeach()
      if(NOT taken)
        list(APPEND result ${f})
      endif()
    endforeach()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(tw_module name)
  get_property(claimed GLOBAL PROPERTY TW_CLAIMED_DIRS)
  foreach(dir ${ARGN})
    foreach(c ${claimed})
      string(FIND "${dir}/" "${c}/" at)
      if(at EQUAL 0)
        message(FATAL_ERROR "${name}: ${dir} lies in ${c}, whose module is declared before it")
      endif()
    endforeach()
  endforeach()
  tw_collect(srcs ${ARGN})
  set_property(GLOBAL APPEND PROPERTY TW_CLAIMED_DIRS ${ARGN})
  set_property(GLOBAL APPEND PROPERTY TW_MODULES ${name})
  set_property(GLOBAL PROPERTY TW_MODULE_SOURCES_${name} ${srcs})
  set_property(GLOBAL PROPERTY TW_MODULE_DIRS_${name} ${ARGN})
  if(NOT srcs)
    # A module whose sources are not written yet still links.
    set(stub ${CMAKE_BINARY_DIR}/stub_${name}.cpp)
    file(WRITE ${stub} "")
    set(srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/common/platform/${TW_PLATFORM})
  tw_use_pch(${name} product)
  tw_use_unity(${name})
endfunction()

# Precompiled headers, in the Windows build only. There windows.h (with every
# compiler intrinsic it pulls in), the standard library and GoogleTest make up
# nearly all of what a file compiles, and the same text is parsed again for
# each file. The portable files (neither under "win32" nor "headless") share
# one precompiled copy of those system headers; each of them is compiled on its
# own, without it, in the host build, which therefore still finds a file that
# leaves out an include it needs. Files under "win32" exist only in this build,
# so their precompiled header holds only what they all include anyway:
# windows.h (through WinTypes.h), and for a test file that starts with
# GoogleTest, GoogleTest before it. A file that leaves out one of the standard
# headers it needs still fails here. Read first, windows.h comes out the same
# as where the file includes it: the macros that shape it (UNICODE, NOMINMAX,
# WIN32_LEAN_AND_MEAN, _WIN32_WINNT) are defined for the whole build, and
# WinTypes.h defines no others. TW_PCH=OFF turns it off.
option(TW_PCH "Precompiled system headers for the portable files of the Windows build" ON)
set(TW_PCH_HEADERS
  <windows.h> <algorithm> <array> <atomic> <cmath> <cstdarg> <cstddef> <cstdint> <cstdio> <cstdlib>
  <cstring> <deque> <functional> <limits> <list> <map> <memory> <mutex> <new> <set> <string> <thread>
  <tuple> <type_traits> <unordered_map> <utility> <vector>)
if(WIN32 AND TW_PCH)
  file(WRITE ${CMAKE_BINARY_DIR}/tw_pch.cpp "")
  add_library(tw_pch_product STATIC ${CMAKE_BINARY_DIR}/tw_pch.cpp)
  target_precompile_headers(tw_pch_product PRIVATE ${TW_PCH_HEADERS})
  add_library(tw_pch_product_win32 STATIC ${CMAKE_BINARY_DIR}/tw_pch.cpp)
  target_precompile_headers(tw_pch_product_win32 PRIVATE <windows.h>)
endif()

# Whether a test file starts with GoogleTest and changes nothing windows.h
# defines (no #undef, no initguid.h): such files can share a header read
# first and a batch.
function(tw_starts_with_gtest s out)
  file(STRINGS ${s} undefs REGEX "^[ \t]*#[ \t]*(undef|include[ \t]*<initguid\\.h>)")
  file(STRINGS ${s} includes REGEX "^[ \t]*#[ \t]*include")
  set(first "")
  if(includes)
    list(GET includes 0 first)
  endif()
  if(undefs OR NOT first MATCHES "<gtest/gtest\\.h>")
    set(${out} FALSE PARENT_SCOPE)
  else()
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

# Makes the target's files use the precompiled headers of "kind" (product, or
# test: the product's and GoogleTest); its files under "win32" use those of
# tw_pch_<kind>_win32.
function(tw_use_pch target kind)
  if(NOT WIN32 OR NOT TW_PCH)
    return()
  endif()
  if(kind STREQUAL "test_win32")
    # A test program of files under "win32" alone: the files that start with
    # GoogleTest share the program's one header (GoogleTest, windows.h), which
    # lets them be batched; the others compile alone without it.
    get_target_property(srcs ${target} SOURCES)
    foreach(s ${srcs})
      if(NOT s MATCHES "\\.cpp$")
        continue()
      endif()
      tw_starts_with_gtest(${s} plain)
      if(NOT plain)
        set_source_files_properties(${s} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endforeach()
    target_compile_options(${target} PRIVATE -Winvalid-pch)
    target_precompile_headers(${target} REUSE_FROM tw_pch_test_win32)
    return()
  endif()
  # CMake gives a target one precompiled header: a win32 file skips its
  # target's and reads the other target's by hand, as CMake does for
  # REUSE_FROM (the header and the .gch CMake writes in that target's folder).
  set(win32_pch ${CMAKE_BINARY_DIR}/CMakeFiles/tw_pch_${kind}_win32.dir/cmake_pch.hxx)
  get_target_property(srcs ${target} SOURCES)
  foreach(s ${srcs})
    if(NOT s MATCHES "\\.cpp$")
      continue()
    endif()
    # A file that undefines one of windows.h's macros (DrawText) needs its
    # own headers read before windows.h, as it includes them. One that
    # defines GUIDs (initguid.h) must include the headers declaring them
    # after initguid.h, not before.
    file(STRINGS ${s} undefs REGEX "^[ \t]*#[ \t]*(undef|include[ \t]*<initguid\\.h>)")
    if(undefs)
      set_source_files_properties(${s} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    elseif(s MATCHES "/win32/")
      set_source_files_properties(${s} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      if(kind STREQUAL "test")
        # GoogleTest comes first in the test header: only where the file
        # itself starts with it.
        file(STRINGS ${s} includes REGEX "^[ \t]*#[ \t]*include")
        if(NOT includes)
          continue()
        endif()
        list(GET includes 0 first)
        if(NOT first MATCHES "<gtest/gtest\\.h>")
          continue()
        endif()
      endif()
      set_property(SOURCE ${s} APPEND PROPERTY COMPILE_OPTIONS -Winvalid-pch -include ${win32_pch})
      set_property(SOURCE ${s} APPEND PROPERTY OBJECT_DEPENDS ${win32_pch}.gch)
    endif()
  endforeach()
  target_precompile_headers(${target} REUSE_FROM tw_pch_${kind})
endfunction()

# Unity builds: a target's files are compiled a few at a time, each batch as
# one file that includes them, so the headers they share (the kit's own, the
# standard library's templates, GoogleTest's) are read and instantiated once
# per batch instead of once per file. The Windows build batches the portable
# files of its libraries and test programs, the fuzz build its libraries, the
# host build its test programs (most of what it compiles). The host build
# compiles every file of the product alone: it is the build that finds a file
# leaving out an include it needs, which a batch hides (a test file that does
# shows only with TW_UNITY=OFF); for the same reason the product's files
# under "win32", which only the Windows build has, are compiled alone there.
# The test programs of "win32" folders batch their files that start with
# GoogleTest (see tw_starts_with_gtest).
# Names internal to a file (anonymous namespaces, statics) must differ from
# those of the files it shares a batch with; what several test files share
# belongs in their support header.
option(TW_UNITY "Unity builds (see above)" ON)
set(TW_UNITY_BATCH 8 CACHE STRING "Files a unity batch holds on average")

# Puts the target's files into batches by a hash of their paths: a file's
# batch does not depend on which other files exist, and when more files make
# more batches (their number doubles), files that shared no batch still
# share none. So a new file can clash only with the names of the files its
# own batch already holds, and adding a file never makes two other files
# clash. A file that skips the precompiled headers for a reason of its own
# (it undefines a windows.h macro) or defines GUIDs (it includes initguid.h)
# is compiled alone too. A test program or its support ("test" as the second
# argument) is batched in every build.
function(tw_use_unity target)
  if(NOT TW_UNITY OR NOT (WIN32 OR TW_FUZZ OR "${ARGV1}" MATCHES "^test"))
    return()
  endif()
  if("${ARGV1}" MATCHES "^test" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A fixture lives in its file's anonymous namespace, and the test class
    # GoogleTest derives from it has external linkage. GCC lets that pass in
    # the file named on its command line but warns for each fixture of a file
    # it includes, which in a batch is each fixture; nothing is wrong, the
    # fixture still belongs to its own file alone.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  get_target_property(srcs ${target} SOURCES)
  set(units)
  set(counts_portable 0)
  foreach(s ${srcs})
    if(NOT s MATCHES "\\.(cpp|cc)$")
      continue()
    endif()
    get_source_file_property(skip ${s} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(nopch ${s} SKIP_PRECOMPILE_HEADERS)
    if(skip)
      continue()
    endif()
    # A file that defines the GUIDs of the headers it includes (initguid.h
    # first) must be the first to include them.
    file(STRINGS ${s} initguid REGEX "^[ \t]*#[ \t]*include[ \t]*<initguid\\.h>")
    if(initguid)
      set_source_files_properties(${s} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      continue()
    endif()
    set(plain FALSE)
    if("${ARGV1}" STREQUAL "test_win32")
      tw_starts_with_gtest(${s} plain)
    endif()
    if(nopch OR (s MATCHES "/win32/" AND NOT plain))
      set_source_files_properties(${s} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      continue()
    else()
      set(kind portable)
    endif()
    math(EXPR counts_${kind} "${counts_${kind}} + 1")
    list(APPEND units "${kind}|${s}")
  endforeach()
  foreach(kind portable)
    # The number of batches: a power of two, about counts / TW_UNITY_BATCH.
    set(batches_${kind} 1)
    math(EXPR needed "${counts_${kind}} / ${TW_UNITY_BATCH}")
    math(EXPR next "${batches_${kind}} * 2")
    while(NOT next GREATER needed)
      set(batches_${kind} ${next})
      math(EXPR next "${next} * 2")
    endwhile()
  endforeach()
  foreach(u ${units})
    string(REPLACE "|" ";" u "${u}")
    list(GET u 0 kind)
    list(GET u 1 s)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${s})
    string(MD5 h "${rel}")
    string(SUBSTRING "${h}" 0 6 h)
    math(EXPR batch "0x${h} % ${batches_${kind}}")
    set_source_files_properties(${s} PROPERTIES UNITY_GROUP "${kind}_${batch}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()
