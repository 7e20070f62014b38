#!/usr/bin/env bash
# Sets up what is missing, builds everything, lays the programs out as a
# player unpacks them and starts the editor and the game under Wine on the
# virtual display, both on the sample game; it ends when both have ended.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
"$ROOT/scripts/setup.sh"
PKG="$("$ROOT/scripts/package.sh" | tail -1)"
export HOME="$TW_HOME"
cd "$PKG"
echo "== starting editor.exe and game.exe in $PKG on display $DISPLAY"
wine editor.exe &
editor=$!
wine game.exe
wait "$editor"
