# Songs made by the build, "Vox.dll" beside the program, and an ALSA setup of
# its own: the mixed output goes to a WAVE file that the test reads.
add_dependencies(${name} sound_fixtures Vox)
add_custom_command(TARGET ${name} POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Vox> $<TARGET_FILE_DIR:${name}>)
set(tw_sound_home ${CMAKE_BINARY_DIR}/sound_home)
file(MAKE_DIRECTORY ${tw_sound_home})
file(WRITE ${tw_sound_home}/.asoundrc
  "pcm.!default { type file slave.pcm \"null\" file \"${tw_sound_home}/mixed.wav\" format \"wav\" }\n")
set_tests_properties(${name} PROPERTIES ENVIRONMENT "HOME=${tw_sound_home};TW_SOUND_CAPTURE=${tw_sound_home}/mixed.wav")
