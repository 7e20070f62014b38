#!/usr/bin/env bash
# Runs a test program with every file it writes limited to KIB kibibytes, as
# on a disk that takes no more: the kernel fails a write past the limit (with
# SIGXFSZ ignored, which the program inherits, with EFBIG instead of ending
# it). A Windows program under Wine (--wine) inherits the limit too: Wine
# writes its files from the program's own process.
#
# The program finds the limit in bytes in TW_FILE_SIZE_LIMIT, and in
# TW_WRITES_STOP_FOLDER (relative to its current folder) a folder of its own
# holding "long", a file 1000 bytes longer than the limit, made before the
# limit: what a test copies to see a copy cut short. The folder is removed
# when the program ends.
#
# With --wine, a Wine server that does not run yet is started first, outside
# the limit (its registry files are larger than the limit), with the
# session's own programs (wineboot) and their output sent away, as
# scripts/test.sh prepares its sessions; in such a session nothing is started.
# Usage: writes-stop.sh [--wine] KIB PROGRAM ARGUMENTS...
set -u
wine=0
if [ "${1:-}" = --wine ]; then
  wine=1
  shift
fi
kib=$1
shift
limit=$((kib * 1024))
if [ "$wine" = 1 ] && wineserver </dev/null >/dev/null 2>&1; then
  # Exit status 2: a server already runs for this prefix.
  wineboot </dev/null >/dev/null 2>&1
fi
folder=$(mktemp -d "$PWD/writes-stop.XXXXXX") || exit 1
trap 'rm -rf "$folder"' EXIT
head -c $((limit + 1000)) /dev/zero | tr '\0' 'x' >"$folder/long" || exit 1
(
  trap '' XFSZ
  # bash counts the limit in blocks of 1024 bytes.
  ulimit -f "$kib" || exit 1
  export TW_FILE_SIZE_LIMIT=$limit TW_WRITES_STOP_FOLDER=${folder##*/}
  exec "$@"
)
