#!/usr/bin/env bash
# Sets up what is missing, builds everything, lays the programs out as a
# player unpacks them and starts the game under Wine on the virtual display.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
"$ROOT/scripts/setup.sh"
PKG="$("$ROOT/scripts/package.sh" | tail -1)"
export HOME="$TW_HOME"
cd "$PKG"
echo "== starting game.exe in $PKG on display $DISPLAY"
wine game.exe
