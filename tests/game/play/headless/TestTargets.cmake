# The sources whose calls the play code's checks read.
target_compile_definitions(${name} PRIVATE TW_SOURCE_ROOT="${CMAKE_SOURCE_DIR}")
