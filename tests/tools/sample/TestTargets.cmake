# The game's dialog pictures under resources/, which the sample's generator
# draws, read where they lie in the source tree (Wine shows the Unix root as
# drive Z:).
if(WIN32)
  target_compile_definitions(${name} PRIVATE TW_RESOURCE_DIR="Z:${CMAKE_SOURCE_DIR}/resources")
else()
  target_compile_definitions(${name} PRIVATE TW_RESOURCE_DIR="${CMAKE_SOURCE_DIR}/resources")
endif()
