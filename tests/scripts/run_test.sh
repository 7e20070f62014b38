#!/usr/bin/env bash
# scripts/run.sh's own steps: the display the programs open on (the user's
# when it answers, else a virtual one that is gone again when the script
# ends, however it ends) and the sound drivers a killed test program left
# switched off, put back before the programs start.
# The script runs from a copy whose set-up and packaging are stubs, with a
# "wine" first on PATH that records how editor.exe and game.exe were started
# and hands everything else to Wine: the repair runs for real, in the Wine
# session's prefix (the test runs alone there, RUN_SERIAL).
# Usage: run_test.sh RESTORE_SOUND.exe
set -uo pipefail
RESTORE=$1
SRC="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
REAL_WINE="$(command -v wine)"
: "${WINEPREFIX:?the prefix of the Wine session}"
T="$(mktemp -d)"
# The scripts' display helpers, keeping their process id files here.
BUILD=$T
source "$SRC/scripts/displays.sh"
failed=0
fail() { echo "FAILED: $*"; failed=1; }

DRIVERS='HKCU\Software\Wine\Drivers'
RECORD='Audio before a test switched it off'
# The drivers' value as a program started now sees it: "none", "off"
# (switched off) or "on".
audio() {
  local out
  out=$("$REAL_WINE" reg query "$DRIVERS" /v Audio </dev/null 2>/dev/null) || { echo none; return; }
  if echo "$out" | tr -d '\r' | grep -Eq '^ +Audio +REG_SZ *$'; then echo off; else echo on; fi
}
audio_before=$(audio)
audio_value=$("$REAL_WINE" reg query "$DRIVERS" /v Audio </dev/null 2>/dev/null | tr -d '\r' |
  sed -nE 's/^ +Audio +REG_SZ +//p')

# The case's run.sh while it runs (empty once waited for), and whether it
# was told to end (a second signal would cut its own trap short).
run="" told=""
cleanup() {
  # Ended early (killed, or a Ctrl+C, which run.sh ignores in the
  # background): run.sh ends first, so that its own trap stops the virtual
  # display it started, whose process id file is under $T.
  if [ -n "$run" ]; then
    touch "$T/end"
    [ -n "$told" ] || kill -TERM "$run" 2>/dev/null
    wait "$run" 2>/dev/null
  fi
  displays_stop
  "$REAL_WINE" reg delete "$DRIVERS" /v "$RECORD" /f </dev/null >/dev/null 2>&1
  case $audio_before in
    none) "$REAL_WINE" reg delete "$DRIVERS" /v Audio /f </dev/null >/dev/null 2>&1 ;;
    *) "$REAL_WINE" reg add "$DRIVERS" /v Audio /t REG_SZ /d "$audio_value" /f </dev/null >/dev/null 2>&1 ;;
  esac
  rm -rf "$T"
}
trap cleanup EXIT

# The copy of the scripts, its build folder and the stubs.
mkdir -p "$T/root/scripts" "$T/build/win" "$T/bin"
cp "$SRC/scripts/run.sh" "$SRC/scripts/env.sh" "$SRC/scripts/displays.sh" "$T/root/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$T/root/scripts/setup.sh"
printf '#!/bin/sh\nmkdir -p "$TW_BUILD/package/Tarnwick" && echo "$TW_BUILD/package/Tarnwick"\n' \
  >"$T/root/scripts/package.sh"
cp "$RESTORE" "$T/build/win/restore_sound.exe"
ln -s "$WINEPREFIX" "$T/build/wineprefix"
# The stub records, for each program: its display and whether a server
# answers there, and for the game the drivers' value when asked to
# (STUB_AUDIO). The game waits for the file "end" (or the test's end) when
# asked to (STUB_GAME_WAITS), so that the script can be ended meanwhile.
{
  echo '#!/usr/bin/env bash'
  echo "T='$T' REAL_WINE='$REAL_WINE' DRIVERS='$DRIVERS'"
  declare -f audio
  cat <<'EOF'
case "$1" in
  editor.exe|game.exe) ;;
  *) exec "$REAL_WINE" "$@" ;;
esac
answers=no
xdpyinfo -display "$DISPLAY" >/dev/null 2>&1 && answers=yes
line="$1 display=$DISPLAY answers=$answers"
[ "$1" = game.exe ] && [ -n "${STUB_AUDIO:-}" ] && line="$line audio=$(audio)"
echo "$line" >>"$T/programs"
if [ "$1" = game.exe ] && [ -n "${STUB_GAME_WAITS:-}" ]; then
  while [ -d "$T" ] && [ ! -e "$T/end" ]; do sleep 0.1; done
fi
exit 0
EOF
} >"$T/bin/wine"
chmod +x "$T/bin/wine" "$T/root/scripts/"*.sh

# A display nobody uses: a number without a server's lock.
free_display() {
  local n
  while :; do
    n=$((400 + RANDOM % 500))
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { echo ":$n"; return; }
  done
}
# The user's own display, started as the scripts start theirs, admitting
# only a client that has its cookie: the user's is in ~/.Xauthority (as ssh's
# X forwarding leaves it), with XAUTHORITY unset. This test's own looks at
# it name the file.
USER_D=$(free_display)
mkdir -p "$T/user"
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
xauth -q -f "$T/server-auth" add "$USER_D" . "$cookie" 2>/dev/null
xauth -q -f "$T/user/.Xauthority" add "$USER_D" . "$cookie" 2>/dev/null
export XAUTHORITY="$T/user/.Xauthority"
displays_owned "$USER_D"
display_start "$USER_D" -auth "$T/server-auth" || { echo "FAILED: no Xvfb for the user's display"; exit 1; }

# A switch-off left by a test program that has ended (an id that no process has).
printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]\r\n"Audio"=""\r\n"%s"="99999999:1 0 "\r\n' \
  "$RECORD" >"$T/switched-off.reg"
leave_switch_off() {
  "$REAL_WINE" reg import "$T/switched-off.reg" </dev/null >/dev/null 2>&1 && [ "$(audio)" = off ] ||
    fail "could not leave a switch-off in the prefix"
}

# The cases: the DISPLAY the script is given (none, the user's that answers,
# one that does not), where the programs must open (the user's display or
# the script's own virtual one), how the script ends (the programs end, or
# it is ended while they run, as by a Ctrl+C), and whether a switch-off is
# left in the prefix before it starts.
while read -r name given expect ending switchoff; do
  virtual=$(free_display)
  case $given in
    user) given=$USER_D ;;
    dead) given=$(free_display) ;;
  esac
  want=$virtual
  [ "$expect" = user ] && want=$USER_D
  [ "$switchoff" = yes ] && leave_switch_off
  rm -f "$T/programs" "$T/end"
  (
    export PATH="$T/bin:$PATH" TW_BUILD="$T/build" TW_DISPLAY="$virtual"
    [ "$ending" = killed ] && export STUB_GAME_WAITS=1
    [ "$switchoff" = yes ] && export STUB_AUDIO=1
    if [ "$given" = unset ]; then unset DISPLAY; else export DISPLAY="$given"; fi
    export HOME="$T/user"
    unset XAUTHORITY
    exec bash "$T/root/scripts/run.sh" </dev/null >"$T/run.log" 2>&1
  ) &
  run=$!
  if [ "$ending" = killed ]; then
    for _ in $(seq 300); do [ "$(grep -c . "$T/programs" 2>/dev/null)" = 2 ] && break; sleep 0.1; done
    told=1
    kill -TERM "$run" 2>/dev/null
  fi
  wait "$run"
  run="" told=""
  touch "$T/end"
  for prog in editor.exe game.exe; do
    line=$(grep "^$prog " "$T/programs" 2>/dev/null)
    [ -n "$line" ] || { fail "$name: $prog was not started"; sed 's/^/  /' "$T/run.log"; continue; }
    echo "$line" | grep -q " display=$want answers=yes" || fail "$name: $prog ran as '$line', not on $want"
  done
  if [ "$switchoff" = yes ] && ! grep -q '^game.exe .* audio=none' "$T/programs"; then
    fail "$name: the game did not start with the sound drivers put back ($(grep '^game.exe' "$T/programs"))"
  fi
  if display_answers "$virtual"; then
    fail "$name: a server still answers on the virtual display $virtual"
    p=$(cat "$T/build/xvfb-${virtual#:}.pid" 2>/dev/null) && kill "$p" 2>/dev/null
  fi
  [ ! -e "$T/build/xvfb-${virtual#:}.pid" ] || fail "$name: the virtual display's process id file stayed"
  display_answers "$USER_D" || fail "$name: the user's display was stopped"
done <<'CASES'
no-display              unset  virtual  ends    yes
the-user's-display      user   user     ends    yes
a-display-that-is-gone  dead   virtual  ends    no
ended-while-running     unset  virtual  killed  no
CASES

[ "$failed" = 0 ] && echo "run.sh: displays and sound drivers as they should be"
exit "$failed"
