#!/bin/sh
# The command CTest runs for each Windows test program: the program under
# Wine, then, when it failed, one line saying how it ended. A program that
# ends before its first line (Wine refused to start it, a DLL it imports is
# missing, a crash before its tests) otherwise leaves only "Failed" in the log.
# Usage: wine-test.sh PROGRAM.exe ARGUMENTS...
wine "$@"
status=$?
[ "$status" = 0 ] && exit 0
# Wine hands on the low byte of a Windows exit code.
case $status in
  1) why="a test failed" ;;
  3) why="abort() or std::terminate" ;;
  5) why="an access violation (0xC0000005)" ;;
  9) why="a failed check of the runtime (0xC0000409)" ;;
  29) why="an illegal instruction (0xC000001D)" ;;
  53) why="a DLL it imports was not found (0xC0000135)" ;;
  124) why="a test ran past its time limit" ;;
  148) why="a division by zero (0xC0000094)" ;;
  253) why="a stack overflow (0xC00000FD)" ;;
  *) why="see the lines above" ;;
esac
echo "[ EXITED   ] ${1##*/} ended with status $status: $why"
if [ "$status" = 53 ]; then
  # The loader's own lines, which the quiet Wine of the test run leaves out.
  WINEDEBUG=-all,err+module wine "$1" --gtest_list_tests >/dev/null
fi
exit "$status"
