#!/usr/bin/env bash
# Runs a test program with every file it writes limited to KIB kibibytes, as
# on a disk that takes no more: the kernel fails a write past the limit (with
# SIGXFSZ ignored, which the program inherits, with EFBIG instead of ending
# it). A Windows program under Wine inherits the limit too: Wine writes its
# files from the program's own process. The Wine session's server must
# already run (as for every Windows test), else it would start under the
# limit. The tests read the limit in bytes from TW_FILE_SIZE_LIMIT.
# Usage: writes-stop.sh KIB PROGRAM ARGUMENTS...
set -u
kib=$1
shift
trap '' XFSZ
# bash counts the limit in blocks of 1024 bytes.
ulimit -f "$kib" || exit 1
export TW_FILE_SIZE_LIMIT=$((kib * 1024))
exec "$@"
