#!/usr/bin/env bash
# Sets up what is missing, builds the three builds and runs every test: the
# host tests (AddressSanitizer and UndefinedBehaviorSanitizer), the Windows
# tests under Wine on the virtual display, and each fuzz target for a bounded
# time. Prints how long each phase took, then one summary line
# "N passed, M failed".
#
# The Windows tests mostly wait (on windows, frames, timers and other
# programs) and leave the cores idle much of the time, so they start as soon
# as the Windows build is done, and the host build, the host tests and the
# fuzz build run meanwhile at a lower priority, taking only what the Windows
# tests leave. The fuzz targets run last, side by side, one per core, each
# for the same time.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
source "$ROOT/scripts/displays.sh"
source "$ROOT/scripts/prefixes.sh"

FUZZ_SECONDS="${TW_FUZZ_SECONDS:-20}"
T0=$(date +%s)
PHASES="$BUILD/phases.txt"
mkdir -p "$BUILD"
: >"$PHASES"

TICKS=$(getconf CLK_TCK)
# Processor time (user and system, in ticks) of this shell's finished
# children: what a phase's programs used, wherever they ran.
# (The shell's own number is passed in: $(...) runs in a subshell of its own.)
cpu_ticks() { awk '{print $14 + $15 + $16 + $17}' "/proc/$1/stat"; }

# phase NAME COMMAND...: runs the command, records when it began and ended
# (seconds from the start of the run) and the processor time its programs
# used, and prints how long it took. On a busy or shared machine the
# processor time tells the phase's own cost.
phase() {
  local name=$1 me=$BASHPID t0 t1 c0 c1 rc
  shift
  t0=$(date +%s)
  c0=$(cpu_ticks "$me")
  "$@"
  rc=$?
  t1=$(date +%s)
  c1=$(cpu_ticks "$me")
  printf '%s\t%d\t%d\t%d\t%d\n' "$name" $((t0 - T0)) $((t1 - T0)) "$rc" $(((c1 - c0) / TICKS)) >>"$PHASES"
  echo "== $name: $((t1 - t0)) s, processor $(((c1 - c0) / TICKS)) s$([ "$rc" = 0 ] || echo " (failed)")"
  return "$rc"
}

pass=0
fail=0
count() {  # ctest log -> counts
  local line total failed
  line=$(grep -E '[0-9]+% tests passed' "$1" | tail -1)
  if [ -z "$line" ]; then fail=$((fail + 1)); return; fi
  total=$(echo "$line" | sed -E 's/.* out of ([0-9]+).*/\1/')
  failed=$(echo "$line" | sed -E 's/.* ([0-9]+) tests failed.*/\1/')
  pass=$((pass + total - failed))
  fail=$((fail + failed))
}

build() { cmake --build "$BUILD/$1" -j "$JOBS" >"$BUILD/build-$1.log" 2>&1 || { tail -60 "$BUILD/build-$1.log"; return 1; }; }

# A ctest log without the lines of the tests that started and passed.
quiet() { grep -vE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed|^ +Start +[0-9]+: ' "$1"; }

host_tests() {
  (cd "$BUILD/host" && ctest -j "$JOBS" --output-on-failure >"$BUILD/host-tests.log" 2>&1)
  local rc=$?
  quiet "$BUILD/host-tests.log"
  return $rc
}

# wine_session PREFIX DISPLAY LANE CTEST-ARGS...: one Wine session, in a
# prefix of the test run's own (never run.sh's), for the ctest run: each
# test then starts quickly, and ctest never waits on Wine's
# background processes holding its pipes. Each lane runs ctest from a folder
# of its own ($BUILD/LANE, whose test file takes the tests of build/win), so
# that its full record (Testing/Temporary/LastTest.log there) is not written
# over by the other's; its log is $BUILD/LANE.log.
# Without the HID and USB bus drivers: in a session with no such devices,
# their polling thread alone kept a tenth of a core busy for the whole run.
# A test machine has no joystick; the programs then see none, as they would.
# The pictures the tests take to be looked at go to $BUILD/screenshots.
# Wine's desktop process is held for the whole session, started without
# output, before CTest starts: one that a test program started would keep
# that program's standard error, and CTest would wait for it to end, minutes
# after the program did (tests/support/win32/HoldDesktop.cpp).
wine_session() {
  (
    export WINEPREFIX=$1 DISPLAY=$2 HOME="$TW_HOME"
    export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winebus.sys,wineusb.sys=d"
    export TW_SCREENSHOT_DIR="Z:$(printf '%s' "$BUILD/screenshots" | tr / '\\')"
    local lane=$BUILD/$3 rc
    shift 3
    mkdir -p "$lane"
    echo "subdirs(\"$BUILD/win\")" >"$lane/CTestTestfile.cmake"
    wineserver -p
    wineboot >/dev/null 2>&1 </dev/null
    wine "$BUILD/win/hold_desktop.exe" </dev/null >"$lane/desktop-held" 2>/dev/null &
    local i
    for i in $(seq 600); do
      [ -s "$lane/desktop-held" ] && break
      sleep 0.1
    done
    cd "$lane" && ctest --output-on-failure "$@" >"$lane.log" 2>&1
    rc=$?
    test_prefix_end "$WINEPREFIX"
    exit $rc
  )
}

# The programs that own the display run one after another in the second
# session while the others run side by side in the first.
wine_tests() {
  local rc=0
  rm -rf "$BUILD/screenshots"
  mkdir -p "$BUILD/screenshots"
  wine_session "$WINEPREFIX2" "$DISPLAY2" win-tests-display -L display -j 1 &
  local display=$!
  wine_session "$WINEPREFIX" "$DISPLAY" win-tests -LE display -j "$JOBS" || rc=1
  wait $display || rc=1
  quiet "$BUILD/win-tests.log"
  quiet "$BUILD/win-tests-display.log"
  return $rc
}

# The work that runs beside the Windows tests, in order, at a lower priority.
host_side() {
  local rc=0
  if phase "host build" build host; then
    phase "host tests" host_tests || rc=1
  else
    echo "host build failed" >"$BUILD/host-tests.log"
    rc=1
  fi
  phase "fuzz build" build fuzz || rc=1
  return $rc
}

fuzz_one() {  # fuzz target -> its log, and its exit code in a file beside it
  local f=$1 n
  n=$(basename "$f")
  mkdir -p "$BUILD/fuzz-corpus/$n"
  "$f" -max_total_time="$FUZZ_SECONDS" -max_len=65536 -rss_limit_mb=2048 -print_final_stats=0 \
    "$BUILD/fuzz-corpus/$n" $([ -d "$ROOT/fuzz/seeds/$n" ] && echo "$ROOT/fuzz/seeds/$n") >"$BUILD/fuzz-$n.log" 2>&1
  echo $? >"$BUILD/fuzz-$n.rc"
}

fuzzing() {
  local f n running=0 rc=0
  local targets=()
  for f in "$BUILD"/fuzz/*_fuzz; do [ -x "$f" ] && targets+=("$f"); done
  for f in "${targets[@]}"; do
    rm -f "$BUILD/fuzz-$(basename "$f").rc"
    fuzz_one "$f" &
    running=$((running + 1))
    if [ "$running" -ge "$JOBS" ]; then wait -n; running=$((running - 1)); fi
  done
  wait
  for f in "${targets[@]}"; do
    n=$(basename "$f")
    if [ "$(cat "$BUILD/fuzz-$n.rc" 2>/dev/null)" = 0 ]; then
      echo "$n: no finding"; pass=$((pass + 1))
    else
      echo "$n: FINDING"; tail -40 "$BUILD/fuzz-$n.log"; fail=$((fail + 1)); rc=1
    fi
  done
  [ "${#targets[@]}" -gt 0 ] || { echo "no fuzz targets were built"; fail=$((fail + 1)); rc=1; }
  return $rc
}

echo "== $(nproc) cores, $JOBS jobs"
if ! displays_apart; then
  echo "Summary: 0 passed, 1 failed"
  exit 1
fi
# The virtual displays this run starts (set-up starts those not running) are
# stopped when it ends (scripts/displays.sh).
displays_owned "$DISPLAY" "$DISPLAY2"
trap displays_stop EXIT
if ! phase "set-up" "$ROOT/scripts/setup.sh" --no-build; then
  echo "set-up failed"
  echo "Summary: 0 passed, 1 failed"
  exit 1
fi

if phase "Windows build" build win; then
  # Lower priority: the Windows tests keep the cores whenever they want them.
  (renice -n 10 -p $BASHPID >/dev/null; host_side) >"$BUILD/host-side.log" 2>&1 &
  side=$!
  echo "== Windows tests under Wine (the host build, the host tests and the fuzz build run beside them)"
  phase "Windows tests" wine_tests
  count "$BUILD/win-tests.log"
  count "$BUILD/win-tests-display.log"
else
  fail=$((fail + 1))
  host_side >"$BUILD/host-side.log" 2>&1 &
  side=$!
fi
wait "$side"
echo "== host build, host tests, fuzz build"
cat "$BUILD/host-side.log"
count "$BUILD/host-tests.log"
grep -q '^== fuzz build: .*(failed)' "$BUILD/host-side.log" && fail=$((fail + 1))

echo "== fuzzing ($FUZZ_SECONDS s each, $JOBS at a time)"
phase "fuzzing" fuzzing

# The failed cases again at the end, where a reader of a long log (or of
# only its head and tail) finds them.
failures() {
  local log
  for log in "$BUILD/win-tests.log" "$BUILD/win-tests-display.log" "$BUILD/host-tests.log"; do
    [ -f "$log" ] || continue
    grep -a -E '^\[  FAILED  \] [^ ]+ \(|^\[ (TIMEOUT|CRASHED|EXITED) +\]|\*\*\*(Timeout|Exception)|: Failure$|Unhandled (page fault|exception)' -A3 "$log" |
      grep -a -v -E '^\[ *(RUN|OK) ' | head -40
  done
}
if [ "$fail" != 0 ]; then
  echo
  echo "Failures (the first lines of each):"
  failures
fi

echo
echo "Phase times ($(nproc) cores; from .. to: seconds from the start of the run):"
sort -t$'\t' -k2,2n "$PHASES" |
  awk -F'\t' '{printf "  %-14s %6d s   (%d .. %d, processor %d s)%s\n", $1, $3 - $2, $2, $3, $5, ($4 == 0 ? "" : "  failed")}'
printf '  %-14s %6d s   (processor %d s)\n' "whole run" $(($(date +%s) - T0)) $(($(cpu_ticks $$) / TICKS))
echo
echo "Summary: $pass passed, $fail failed"
[ "$fail" = 0 ]
