# The editor's own menus and accelerator tables, which the record lists load.
target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/resources/EditorAccel.rc ${CMAKE_SOURCE_DIR}/resources/EditorMenus.rc)
