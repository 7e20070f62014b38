# The command dialogs, in every resources/EditorCommands*.rc script.
file(GLOB tw_command_test_rcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/EditorCommands*.rc)
target_sources(${name} PRIVATE ${tw_command_test_rcs})
# The condition dialogs, the shell's generic text dialog that renames
# variables, and the graphic chip picker that the shot dialog opens.
target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/resources/EditorConditions.rc
               ${CMAKE_SOURCE_DIR}/resources/EditorShell.rc ${CMAKE_SOURCE_DIR}/resources/EditorPalette.rc)
# The golden dumps of the flows played (tests/game/play/GoldenRun.h), read
# where they lie in the source tree (Wine shows the Unix root as drive Z:).
target_compile_definitions(${name} PRIVATE TW_PLAY_GOLDEN_DIR="Z:${CMAKE_SOURCE_DIR}/tests/editor/flows/golden")
