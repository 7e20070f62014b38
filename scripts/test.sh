#!/usr/bin/env bash
# Sets up what is missing, builds both builds and runs every test: the host
# tests (AddressSanitizer and UndefinedBehaviorSanitizer), the Windows tests
# under Wine on the virtual display, and each fuzz target for a bounded time.
# Ends with one summary line "N passed, M failed".
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
"$ROOT/scripts/setup.sh" || { echo "setup or build failed"; echo "0 passed, 1 failed"; exit 1; }

FUZZ_SECONDS="${TW_FUZZ_SECONDS:-20}"
pass=0; fail=0
count() {  # ctest log -> counts
  local line; line=$(grep -E '[0-9]+% tests passed' "$1" | tail -1)
  local total failed
  total=$(echo "$line" | sed -E 's/.* out of ([0-9]+).*/\1/')
  failed=$(echo "$line" | sed -E 's/.* ([0-9]+) tests failed.*/\1/')
  if [ -z "$line" ]; then fail=$((fail + 1)); return; fi
  pass=$((pass + total - failed)); fail=$((fail + failed))
}

echo "== host tests"
(cd "$BUILD/host" && ctest -j "$JOBS" --output-on-failure 2>&1) | tee "$BUILD/host-tests.log" | grep -vE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed' 
count "$BUILD/host-tests.log"

echo "== Windows tests under Wine"
# Keep Wine running for the whole run: each test then starts quickly, and
# ctest never waits on Wine's background processes holding its pipes.
export HOME="$TW_HOME"
wineserver -p
wineboot >/dev/null 2>&1 </dev/null
(cd "$BUILD/win" && ctest -j "$JOBS" --output-on-failure 2>&1) | tee "$BUILD/win-tests.log"
count "$BUILD/win-tests.log"
wineserver -k 2>/dev/null || true

echo "== fuzzing (${FUZZ_SECONDS}s each)"
mkdir -p "$BUILD/fuzz-corpus"
for f in "$BUILD"/fuzz/*_fuzz; do
  [ -x "$f" ] || continue
  n=$(basename "$f")
  mkdir -p "$BUILD/fuzz-corpus/$n"
  if "$f" -max_total_time="$FUZZ_SECONDS" -max_len=65536 -rss_limit_mb=2048 -print_final_stats=0 \
       "$BUILD/fuzz-corpus/$n" $( [ -d "$ROOT/fuzz/seeds/$n" ] && echo "$ROOT/fuzz/seeds/$n" ) > "$BUILD/fuzz-$n.log" 2>&1; then
    echo "$n: no finding"; pass=$((pass + 1))
  else
    echo "$n: FINDING"; tail -40 "$BUILD/fuzz-$n.log"; fail=$((fail + 1))
  fi
done

echo
echo "Summary: $pass passed, $fail failed"
[ "$fail" = 0 ]
