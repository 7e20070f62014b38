#!/usr/bin/env bash
# Sets up what is missing, builds everything, lays the programs out as a
# player unpacks them and starts the editor and the game under Wine, both on
# the sample game; it ends when both have ended.
# They open on the user's own display when DISPLAY names one that answers;
# otherwise on a virtual display (Xvfb on :99, or TW_DISPLAY), which is
# stopped again when the script ends, if it started it.
set -euo pipefail
USER_DISPLAY=${DISPLAY:-}
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
source "$ROOT/scripts/displays.sh"
"$ROOT/scripts/setup.sh" --no-display
PKG="$("$ROOT/scripts/package.sh" | tail -1)"
# The user's X cookie is looked for under HOME, which the programs get anew:
# it is named by its file, or the user's display would refuse them.
if [ -z "${XAUTHORITY:-}" ] && [ -f "$HOME/.Xauthority" ]; then
  export XAUTHORITY="$HOME/.Xauthority"
fi
export HOME="$TW_HOME"
if [ -n "$USER_DISPLAY" ] && display_answers "$USER_DISPLAY"; then
  export DISPLAY=$USER_DISPLAY
else
  displays_owned "$DISPLAY"
  trap displays_stop EXIT
  display_start "$DISPLAY"
fi
# A test program killed while it had the prefix's sound drivers switched off
# leaves them so: put back, or the game starts silent.
wine "$BUILD/win/restore_sound.exe" </dev/null
cd "$PKG"
echo "== starting editor.exe and game.exe in $PKG on display $DISPLAY"
wine editor.exe &
editor=$!
# Both, whatever the first to end says: the display stays until then.
status=0
wine game.exe || status=$?
wait "$editor" || status=$?
exit "$status"
