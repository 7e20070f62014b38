#!/usr/bin/env bash
# Sets up what is missing, builds everything, lays the programs out as a
# player unpacks them (the sample game only the first time: the folder is
# then the author's, scripts/package.sh) and starts the editor and the game
# under Wine, in the prefix that is this script's alone (the test run has
# its own); it ends when both have ended.
# They open on the user's own display when DISPLAY names one that answers;
# otherwise on a virtual display of this script's own (Xvfb on :98, or
# TW_RUN_DISPLAY; never one of the test run's), which is stopped again when
# the script ends, if it started it.
# Ended by a signal (Ctrl+C, SIGTERM, SIGHUP), it ends the two programs it
# started, then exits with 128 and the signal's number.
set -euo pipefail
USER_DISPLAY=${DISPLAY:-}
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
source "$ROOT/scripts/displays.sh"
"$ROOT/scripts/setup.sh" --no-display --run-prefix
PKG="$("$ROOT/scripts/package.sh" | tail -1)"
# The user's X cookie is looked for under HOME, which the programs get anew:
# it is named by its file, or the user's display would refuse them.
if [ -z "${XAUTHORITY:-}" ] && [ -f "$HOME/.Xauthority" ]; then
  export XAUTHORITY="$HOME/.Xauthority"
fi
export HOME="$TW_HOME"
export WINEPREFIX="$RUN_PREFIX"
if [ -n "$USER_DISPLAY" ] && display_answers "$USER_DISPLAY"; then
  export DISPLAY=$USER_DISPLAY
else
  displays_apart || exit 1
  export DISPLAY=$RUN_DISPLAY
  displays_owned "$DISPLAY"
  trap displays_stop EXIT
  display_start "$DISPLAY"
fi
# Before the tests had prefixes of their own they ran in this one, and a
# test program killed while it had the sound drivers switched off left them
# so: put back what such a test recorded it switched off, or the game starts
# silent. An empty driver list without a test's record is the author's own
# "no sound" and stays.
wine "$BUILD/win/restore_sound.exe" </dev/null ||
  echo "== could not look for sound drivers a test left switched off" >&2

# The programs this script started and that still run are its background
# jobs (nothing else runs in the background here). Each "wine" process is the
# Windows program itself (Wine loads the .exe into the process it starts),
# so ending the process ends the program, as Windows' TerminateProcess
# would; other programs of the prefix are left alone. One still there 10 s
# after its SIGTERM is killed.
programs_stop() {
  local pids p
  mapfile -t pids < <(jobs -pr)
  [ "${#pids[@]}" -gt 0 ] || return 0
  kill -TERM "${pids[@]}" 2>/dev/null || true
  for _ in $(seq 100); do
    any_running "${pids[@]}" || break
    sleep 0.1
  done
  for p in "${pids[@]}"; do
    if kill -0 "$p" 2>/dev/null; then kill -KILL "$p" 2>/dev/null || true; fi
  done
  wait "${pids[@]}" 2>/dev/null || true
}
any_running() {
  local p
  for p in "$@"; do kill -0 "$p" 2>/dev/null && return 0; done
  return 1
}
ended_by() {
  trap '' INT TERM HUP
  echo "== ended by a signal: ending editor.exe and game.exe" >&2
  programs_stop
  exit $((128 + $1))
}
trap 'ended_by 2' INT
trap 'ended_by 15' TERM
trap 'ended_by 1' HUP

cd "$PKG"
echo "== starting editor.exe and game.exe in $PKG on display $DISPLAY"
# Both in the background: the script waits for them in "wait", which a
# signal interrupts at once (a program in the foreground would hold its
# trap until that program ended).
wine editor.exe &
editor=$!
wine game.exe &
game=$!
# Both, whatever the first to end says: the display stays until then.
status=0
wait "$game" || status=$?
wait "$editor" || status=$?
exit "$status"
