# The editor's own dialogs, menus and accelerator tables.
target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/resources/EditorAccel.rc ${CMAKE_SOURCE_DIR}/resources/EditorMenus.rc
               ${CMAKE_SOURCE_DIR}/resources/EditorDatabase.rc)
