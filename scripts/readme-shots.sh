#!/bin/bash
# The README's pictures of a first game: the first-game test run with
# TW_SHOTS_DIR, which saves small PNGs of the stage editor, the world map
# editor and the game into docs/ as it goes (after `bash scripts/setup.sh`).
set -e
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
export HOME="$TW_HOME"
cmake --build "$BUILD/win" -j "$JOBS" --target test_firstgame_win32
mkdir -p "$ROOT/docs"
export TW_SHOTS_DIR="$ROOT/docs"
wineserver -p || true
wineboot >/dev/null 2>&1 </dev/null || true
(cd "$BUILD/win" && wine test_firstgame_win32.exe)
ls -l "$ROOT"/docs/firstgame-*.png
