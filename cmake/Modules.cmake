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
endfunction()
