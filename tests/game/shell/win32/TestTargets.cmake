# The program tests start game.exe with "Vox.dll" beside it, copied from
# here; the scripted runs play in this process, which loads it from here.
add_dependencies(${name} game Vox)
add_custom_command(TARGET ${name} POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Vox> $<TARGET_FILE_DIR:${name}>)
# The key scripts and golden files of the sample game's scripted runs, read
# where they lie in the source tree (Wine shows the Unix root as drive Z:).
target_compile_definitions(${name} PRIVATE TW_SAMPLE_RUN_DIR="Z:${CMAKE_SOURCE_DIR}/tests/game/shell/sample_run")
