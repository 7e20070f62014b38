# The key scripts and golden files of the sample game's scripted runs.
target_compile_definitions(${name} PRIVATE TW_SAMPLE_RUN_DIR="${CMAKE_SOURCE_DIR}/tests/game/shell/sample_run")
