#!/bin/bash
# The README's pictures of a first game: the first-game test run with
# TW_SHOTS_DIR, which saves small PNGs of the stage editor, the world map
# editor and the game into docs/ as it goes (after `bash scripts/setup.sh`),
# in the test run's Wine prefix (never run.sh's).
set -e
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
source "$ROOT/scripts/prefixes.sh"
source "$ROOT/scripts/displays.sh"
export HOME="$TW_HOME"
[ -f "$BUILD/win/CMakeCache.txt" ] ||
  { echo "No Windows build in $BUILD/win: run 'bash scripts/setup.sh' first" >&2; exit 1; }
[ -f "$WINEPREFIX/tw-settings.reg" ] ||
  { echo "No Wine prefix for the tests in $WINEPREFIX: run 'bash scripts/setup.sh' first" >&2; exit 1; }
displays_apart || exit 1
xdpyinfo -display "$DISPLAY" >/dev/null 2>&1 ||
  { echo "No display $DISPLAY: run 'bash scripts/setup.sh' (it starts Xvfb) or set TW_DISPLAY" >&2; exit 1; }
cmake --build "$BUILD/win" -j "$JOBS" --target test_firstgame_win32
mkdir -p "$ROOT/docs"
export TW_SHOTS_DIR="$ROOT/docs"
wineserver -p || true
wineboot >/dev/null 2>&1 </dev/null || true
status=0
(cd "$BUILD/win" && wine test_firstgame_win32.exe) || status=$?
test_prefix_end "$WINEPREFIX"
ls -l "$ROOT"/docs/firstgame-*.png
exit $status
