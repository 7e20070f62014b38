# The saves on a disk that takes no more (SafeSaveWritesStop_test.cpp), with
# files limited to 1088 KiB, a little past the file writer's first buffer of
# 1 MiB.
tw_add_writes_stop_test(${name} 1088 SafeSaveWritesStop.*)
