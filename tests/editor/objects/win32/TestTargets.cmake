# The command chooser and the command dialogs, which the chara sheet's flow
# page opens (every resources/EditorCommands*.rc script).
file(GLOB tw_palette_command_rcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/EditorCommands*.rc)
target_sources(${name} PRIVATE ${tw_palette_command_rcs})
