# A module is a static library built from folders of sources. Files under a
# "win32" folder belong to the Windows build, files under "headless" to the
# host build; everything else is portable. New files are picked up by globbing,
# so adding a source never needs an edit here.
function(tw_collect out)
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
      list(APPEND result ${f})
    endforeach()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(tw_module name)
  tw_collect(srcs ${ARGN})
  if(NOT srcs)
    # A module whose sources are not written yet still links.
    set(stub ${CMAKE_BINARY_DIR}/stub_${name}.cpp)
    file(WRITE ${stub} "")
    set(srcs ${stub})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/common/platform/${TW_PLATFORM})
  tw_use_pch(${name} product)
endfunction()

# Precompiled headers, in the Windows build only. There windows.h (with every
# compiler intrinsic it pulls in), the standard library and GoogleTest make up
# nearly all of what a file compiles, and the same text is parsed again for
# each file. The portable files (neither under "win32" nor "headless") share
# one precompiled copy of those system headers; each of them is compiled on its
# own, without it, in the host build, which therefore still finds a file that
# leaves out an include it needs. Files under "win32" exist only in this build
# and are compiled alone here for the same reason. TW_PCH=OFF turns it off.
option(TW_PCH "Precompiled system headers for the portable files of the Windows build" ON)
set(TW_PCH_HEADERS
  <windows.h> <algorithm> <array> <atomic> <cmath> <cstdarg> <cstddef> <cstdint> <cstdio> <cstdlib>
  <cstring> <deque> <functional> <limits> <list> <map> <memory> <mutex> <new> <set> <string> <thread>
  <tuple> <type_traits> <unordered_map> <utility> <vector>)
if(WIN32 AND TW_PCH)
  file(WRITE ${CMAKE_BINARY_DIR}/tw_pch.cpp "")
  add_library(tw_pch_product STATIC ${CMAKE_BINARY_DIR}/tw_pch.cpp)
  target_precompile_headers(tw_pch_product PRIVATE ${TW_PCH_HEADERS})
endif()

# Makes the target's portable files use the precompiled headers of "kind"
# (product, or test: the product's and GoogleTest).
function(tw_use_pch target kind)
  if(NOT WIN32 OR NOT TW_PCH)
    return()
  endif()
  get_target_property(srcs ${target} SOURCES)
  foreach(s ${srcs})
    if(s MATCHES "/win32/")
      set_source_files_properties(${s} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    elseif(s MATCHES "\\.cpp$")
      # A file that undefines one of windows.h's macros (DrawText) needs its
      # own headers read before windows.h, as it includes them.
      file(STRINGS ${s} undefs REGEX "^[ \t]*#[ \t]*undef")
      if(undefs)
        set_source_files_properties(${s} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endif()
  endforeach()
  target_precompile_headers(${target} REUSE_FROM tw_pch_${kind})
endfunction()
