# The command dialogs, in every resources/EditorCommands*.rc script.
file(GLOB tw_command_test_rcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/EditorCommands*.rc)
target_sources(${name} PRIVATE ${tw_command_test_rcs})
# The condition dialogs, and the shell's generic text dialog that renames
# variables.
target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/resources/EditorConditions.rc
               ${CMAKE_SOURCE_DIR}/resources/EditorShell.rc)
