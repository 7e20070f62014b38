# The golden files of the play frame's runs, read where they lie in the
# source tree (Wine shows the Unix root as drive Z:).
if(WIN32)
  target_compile_definitions(${name} PRIVATE TW_PLAY_GOLDEN_DIR="Z:${CMAKE_CURRENT_LIST_DIR}/golden")
else()
  target_compile_definitions(${name} PRIVATE TW_PLAY_GOLDEN_DIR="${CMAKE_CURRENT_LIST_DIR}/golden")
endif()
