# The editor's own dialogs, menus and accelerator tables; the database window
# with the value dialog and the chip picker its pages open.
target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/resources/EditorAccel.rc ${CMAKE_SOURCE_DIR}/resources/EditorMenus.rc
               ${CMAKE_SOURCE_DIR}/resources/EditorDatabase.rc ${CMAKE_SOURCE_DIR}/resources/EditorDatabaseSheet.rc
               ${CMAKE_SOURCE_DIR}/resources/EditorDatabaseEffects.rc
               ${CMAKE_SOURCE_DIR}/resources/EditorShell.rc ${CMAKE_SOURCE_DIR}/resources/EditorPalette.rc)
# The golden dumps of the effects played (tests/game/play/GoldenRun.h), read
# where they lie in the source tree (Wine shows the Unix root as drive Z:).
target_compile_definitions(${name} PRIVATE TW_PLAY_GOLDEN_DIR="Z:${CMAKE_SOURCE_DIR}/tests/editor/database/golden")
# The music page plays an Ogg Vorbis song made by the build through "Vox.dll"
# beside the program.
target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/resources/EditorDatabaseMedia.rc)
add_dependencies(${name} sound_fixtures Vox)
add_custom_command(TARGET ${name} POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Vox> $<TARGET_FILE_DIR:${name}>)
