# The decoder is tested directly; the players through "Vox.dll" beside the program.
target_link_libraries(${name} PRIVATE vox_core)
add_dependencies(${name} sound_fixtures Vox)
add_custom_command(TARGET ${name} POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Vox> $<TARGET_FILE_DIR:${name}>)
