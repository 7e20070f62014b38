# The editor's own dialogs, menus and accelerator tables; the database window
# with the value dialog and the chip picker its pages open.
target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/resources/EditorAccel.rc ${CMAKE_SOURCE_DIR}/resources/EditorMenus.rc
               ${CMAKE_SOURCE_DIR}/resources/EditorDatabase.rc ${CMAKE_SOURCE_DIR}/resources/EditorDatabaseSheet.rc
               ${CMAKE_SOURCE_DIR}/resources/EditorShell.rc ${CMAKE_SOURCE_DIR}/resources/EditorPalette.rc)
