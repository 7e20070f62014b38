#!/usr/bin/env bash
# The test run leaves run.sh's Wine prefix alone. With a program running
# there (a command prompt waiting for a line) and settings of the author's
# own (window frames on, the sound switched off, settings last applied by
# other scripts), the test run's set-up applies its changed settings to its
# prefixes again (and copies the second session's prefix anew), and its
# sessions are ended as scripts/test.sh ends them (scripts/prefixes.sh, the
# functions setup.sh and test.sh call). The program still answers and ends
# as it should, the run prefix's settings are the author's, and the programs
# of the test run's own sessions were ended.
# Everything happens in a build folder of this test's own (TW_BUILD), beside
# the Wine session's prefix, whose copies stand for the three prefixes as
# the set-ups made them (making each anew took half a minute).
set -uo pipefail
SRC="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
SEED=${WINEPREFIX:?the prefix of the Wine session}
[ -f "$SEED/system.reg" ] || { echo "FAILED: no Wine prefix in $SEED"; exit 1; }
T="$(mktemp -d "$(dirname "$SEED")/prefixes-test.XXXXXX")"
export TW_BUILD="$T/build"
source "$SRC/scripts/env.sh"
source "$SRC/scripts/prefixes.sh"
# Nothing here needs a display, and the one env.sh names may be another's.
unset DISPLAY
export HOME="$TW_HOME"
mkdir -p "$TW_HOME"
# A line to a program that was ended fails, without ending this script.
trap '' PIPE
failed=0
fail() { echo "FAILED: $*"; failed=1; }

# The waiting programs of this test (process ids), each reading its line
# from a pipe this test holds open.
waiting=()
cleanup() {
  local p
  for p in "$RUN_PREFIX" "$WINEPREFIX" "$WINEPREFIX2"; do
    WINEPREFIX=$p wineserver -k 2>/dev/null
  done
  for p in "${waiting[@]}"; do wait "$p" 2>/dev/null; done
  rm -rf "$T"
}
trap cleanup EXIT

# seeded PREFIX: a copy of the session's prefix. Its Windows libraries (630
# of its 700 MB, which Wine only reads) are hard links where the file system
# allows; everything else is copied, the registry first, so that nothing
# written in the copy reaches the session's prefix. Files the session's
# programs add or remove meanwhile may be missed: what the copy needs is
# looked for at the end.
seeded() {
  local to=$1 d
  mkdir -p "$to/drive_c/windows"
  find "$SEED" -maxdepth 1 -type f -exec cp -a {} "$to/" \;
  cp -a "$SEED/dosdevices" "$to/"
  for d in "$SEED"/drive_c/*; do
    [ "$d" = "$SEED/drive_c/windows" ] || cp -a "$d" "$to/drive_c/" 2>/dev/null
  done
  for d in "$SEED"/drive_c/windows/*; do
    case ${d##*/} in
      system32|syswow64|winsxs)
        cp -al "$d" "$to/drive_c/windows/" 2>/dev/null ||
          { rm -rf "$to/drive_c/windows/${d##*/}"; cp -a "$d" "$to/drive_c/windows/" 2>/dev/null; } ;;
      *) cp -a "$d" "$to/drive_c/windows/" 2>/dev/null ;;
    esac
  done
  [ -f "$to/system.reg" ] && [ -f "$to/user.reg" ] && [ -f "$to/drive_c/windows/system32/cmd.exe" ] ||
    { fail "could not copy the session's prefix into $to"; return 1; }
}

# start_waiting NAME PREFIX FD: a command prompt in the prefix that says
# "waiting", then waits for a line on its pipe (held on descriptor FD) and
# ends; its output goes to $T/NAME.out, its process id to waiting_pid.
start_waiting() {
  local name=$1 prefix=$2 fd=$3 i
  mkfifo "$T/$name.in"
  WINEPREFIX=$prefix wine cmd /c "echo waiting & set /p line= & echo got %line%" \
    <"$T/$name.in" >"$T/$name.out" 2>&1 &
  waiting_pid=$!
  waiting+=("$waiting_pid")
  eval "exec $fd>\"\$T/\$name.in\""
  for i in $(seq 600); do grep -q waiting "$T/$name.out" 2>/dev/null && return 0; sleep 0.1; done
  fail "$name: the waiting program did not start in $prefix"
  return 1
}
# ended_within PID SECONDS: the process has ended (its status in ended_status).
ended_within() {
  local i
  for i in $(seq $(($2 * 10))); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$1" 2>/dev/null && return 1
  wait "$1"
  ended_status=$?
}
# The value of a string setting of a prefix, or "(none)".
setting() {
  WINEPREFIX=$1 wine reg query "$2" /v "$3" </dev/null 2>/dev/null | tr -d '\r' |
    sed -nE "s/^ +$3 +REG_SZ *(.*)$/[\1]/p" | grep . || echo "(none)"
}

# run.sh's prefix as its set-up leaves it, then the author's own settings
# and an older copy of the settings last applied.
seeded "$RUN_PREFIX" || exit 1
run_prefix_ready >"$T/run-setup.log" 2>&1 || fail "run.sh's prefix could not be made: $(cat "$T/run-setup.log")"
WINEPREFIX=$RUN_PREFIX wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d Y /f \
  </dev/null >/dev/null 2>&1
WINEPREFIX=$RUN_PREFIX wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /t REG_SZ /d "" /f \
  </dev/null >/dev/null 2>&1
echo '; applied by other scripts' >>"$RUN_PREFIX/tw-settings.reg"
cp "$RUN_PREFIX/tw-settings.reg" "$T/run-settings-before"
decorated=$(setting "$RUN_PREFIX" 'HKCU\Software\Wine\X11 Driver' Decorated)
audio=$(setting "$RUN_PREFIX" 'HKCU\Software\Wine\Drivers' Audio)
if [ "$decorated" != "[Y]" ] || [ "$audio" != "[]" ]; then
  fail "the author's settings could not be made ($decorated, $audio)"
fi

start_waiting run "$RUN_PREFIX" 7 || exit 1
run=$waiting_pid

# The test run's set-up over its two prefixes as an earlier one left them,
# whose settings have changed since: applied again, the second session's
# prefix copied anew.
seeded "$WINEPREFIX" || exit 1
seeded "$WINEPREFIX2" || exit 1
echo '; older settings' >>"$WINEPREFIX/tw-settings.reg"
echo '; older settings' >>"$WINEPREFIX2/tw-settings.reg"
test_prefixes_ready >"$T/setup.log" 2>&1 || fail "the changed settings' set-up failed: $(cat "$T/setup.log")"
grep -c '^== copying' "$T/setup.log" | grep -qx 1 || fail "the second session's prefix was not copied anew: $(cat "$T/setup.log")"
cmp -s "$BUILD/wine-settings.reg" "$WINEPREFIX/tw-settings.reg" || fail "the test prefix did not get the settings"
[ "$(setting "$WINEPREFIX" 'HKCU\Software\Wine\X11 Driver' Decorated)" = "[N]" ] ||
  fail "the test prefix's settings were not applied"

# The test run's sessions, each with a program waiting, ended as test.sh
# ends them; run.sh's prefix, under another name too, is refused.
start_waiting session1 "$WINEPREFIX" 8 || exit 1
session1=$waiting_pid
start_waiting session2 "$WINEPREFIX2" 9 || exit 1
session2=$waiting_pid
test_prefix_end "$WINEPREFIX"
test_prefix_end "$WINEPREFIX2"
ln -s "$RUN_PREFIX" "$T/another-name"
test_prefix_end "$T/another-name" 2>/dev/null && fail "test_prefix_end ended run.sh's prefix under another name"
for s in session1 session2; do
  ended_within "${!s}" 60 || fail "$s: the test session's program still runs after its end"
done

# The program in run.sh's prefix still waits, and ends as asked.
kill -0 "$run" 2>/dev/null || fail "the program in run.sh's prefix was ended"
echo hello >&7 2>/dev/null
exec 7>&-
if ended_within "$run" 60; then
  if [ "$ended_status" != 0 ] || ! grep -q 'got hello' "$T/run.out"; then
    fail "the program in run.sh's prefix did not end as asked (status $ended_status: $(tr -d '\r' <"$T/run.out"))"
  fi
else
  fail "the program in run.sh's prefix did not end when asked"
fi
cmp -s "$T/run-settings-before" "$RUN_PREFIX/tw-settings.reg" || fail "run.sh's prefix's settings were applied again"
now=$(setting "$RUN_PREFIX" 'HKCU\Software\Wine\X11 Driver' Decorated)
[ "$now" = "$decorated" ] || fail "run.sh's prefix: Decorated is $now, not the author's $decorated"
now=$(setting "$RUN_PREFIX" 'HKCU\Software\Wine\Drivers' Audio)
[ "$now" = "$audio" ] || fail "run.sh's prefix: Audio is $now, not the author's $audio"

[ "$failed" = 0 ] && echo "the test run's prefixes: run.sh's prefix left alone"
exit "$failed"
