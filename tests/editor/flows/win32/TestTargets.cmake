# The command dialogs, in every resources/EditorCommands*.rc script.
file(GLOB tw_command_test_rcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/EditorCommands*.rc)
target_sources(${name} PRIVATE ${tw_command_test_rcs})
