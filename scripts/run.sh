#!/usr/bin/env bash
# Sets up what is missing, builds everything and starts the main job under
# Wine on the virtual display.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
"$ROOT/scripts/setup.sh"
export HOME="$TW_HOME"
mkdir -p "$BUILD/run"
cd "$BUILD/run"
echo "== starting the foundation demo on display $DISPLAY"
wine "$BUILD/win/tools/foundation_demo.exe"
