# The editor runs in this program with every dialog the editor program has
# (its own resource scripts); test play finds game.exe, which is copied
# beside the made game, and the game then plays here with "Vox.dll".
get_target_property(tw_fg_editor_srcs editor SOURCES)
foreach(s ${tw_fg_editor_srcs})
  if(s MATCHES "\\.rc$" AND NOT s MATCHES "App\\.rc$")
    if(IS_ABSOLUTE ${s})
      target_sources(${name} PRIVATE ${s})
    else()
      target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/${s})
    endif()
  endif()
endforeach()
add_dependencies(${name} editor game Vox)
add_custom_command(TARGET ${name} POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Vox> $<TARGET_FILE_DIR:${name}>)
target_compile_definitions(${name} PRIVATE TW_SAMPLE_RUN_DIR="Z:${CMAKE_SOURCE_DIR}/tests/game/shell/sample_run")
