# The editor shell's dialogs; the program tests start editor.exe and game.exe.
target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/resources/EditorShell.rc)
add_dependencies(${name} editor game Vox)
