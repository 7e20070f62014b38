# The editor shell's dialogs; the program tests start editor.exe and game.exe.
target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/resources/EditorShell.rc)
add_dependencies(${name} editor game Vox)
# The game the program tests start plays its music through "Vox.dll" beside it.
add_custom_command(TARGET ${name} POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Vox> $<TARGET_FILE_DIR:${name}>)
# The command dialogs (RecordDialogs_test), in every resources/EditorCommands*.rc script.
file(GLOB tw_command_rcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/EditorCommands*.rc)
target_sources(${name} PRIVATE ${tw_command_rcs})
