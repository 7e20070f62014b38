#!/usr/bin/env bash
# scripts/run.sh's own steps: the player's folder (the sample laid out only
# where no folder is yet, whole or not at all; later runs bring only the
# programs up to date and keep the author's work byte for byte), the display
# the programs open on (the user's when it answers, else a virtual one that
# is gone again when the script ends, however it ends; never one of the
# test run's, which refuses run.sh's), the prefix they run in, the sound
# drivers a killed test program left switched off there (put back as its
# record says, an author's own "no sound" left alone), and the end on a
# signal (the programs it started ended, 128 and the signal's number as its
# status).
# The script runs from a copy with its real packaging over a small build
# folder of this test's and a stub set-up, with a "wine" first on PATH that
# records how editor.exe and game.exe were started and, when asked, waits,
# and hands the repair to Wine: it runs for real, in the Wine session's
# prefix (the test runs alone there, RUN_SERIAL).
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
# The session's drivers as they were before this test.
audio_put_back() {
  "$REAL_WINE" reg delete "$DRIVERS" /v "$RECORD" /f </dev/null >/dev/null 2>&1
  case $audio_before in
    none) "$REAL_WINE" reg delete "$DRIVERS" /v Audio /f </dev/null >/dev/null 2>&1 ;;
    *) "$REAL_WINE" reg add "$DRIVERS" /v Audio /t REG_SZ /d "$audio_value" /f </dev/null >/dev/null 2>&1 ;;
  esac
}

# The case's run.sh while it runs (empty once waited for).
run=""
cleanup() {
  # Ended early: run.sh ends first, so that its own trap stops the virtual
  # display it started, whose process id file is under $T; the stubs end
  # once "end" is there.
  touch "$T/end"
  if [ -n "$run" ]; then
    kill -TERM "$run" 2>/dev/null
    wait "$run" 2>/dev/null
  fi
  displays_stop
  audio_put_back
  rm -rf "$T"
}
trap cleanup EXIT

# The copy of the scripts, its build folder and the stubs.
PKG="$T/build/package/Tarnwick"
SAMPLE="$T/build/host/sample_game"
mkdir -p "$T/root/scripts" "$T/build/win/vox" "$T/bin"
cp "$SRC/scripts/run.sh" "$SRC/scripts/env.sh" "$SRC/scripts/displays.sh" "$SRC/scripts/package.sh" \
  "$SRC/scripts/test.sh" "$SRC/scripts/prefixes.sh" "$T/root/scripts/"
# The set-up records how it was called; the test run's (--no-build) fails,
# so that a test run that got that far stops there.
cat >"$T/root/scripts/setup.sh" <<EOF
#!/bin/sh
echo "\$*" >>'$T/setups'
case " \$* " in *" --no-build "*) exit 1 ;; esac
exit 0
EOF
cp "$RESTORE" "$T/build/win/restore_sound.exe"
ln -s "$WINEPREFIX" "$T/build/wineprefix"
# A build's programs, each of bytes of its own.
build_programs() {
  echo "game $1" >"$T/build/win/game.exe"
  echo "editor $1" >"$T/build/win/editor.exe"
  echo "vox $1" >"$T/build/win/vox/Vox.dll"
}
build_programs 1
# A small sample game, laid out as the generator lays out the real one.
for f in System.ini bgm/Title.ogg data/stg4/Field-1.stg4_666 data/database/Picture.dat data/System.dat \
  e_data/EditConfig.dat default/stg4/Default.stg4_666 背景その1.bmp; do
  mkdir -p "$(dirname "$SAMPLE/$f")"
  echo "sample $f" >"$SAMPLE/$f"
done
# The stub records, for each program: its display, whether a server answers
# there, its prefix and its process id, and for the game the drivers' value
# when asked to (STUB_AUDIO); the repair runs in Wine, its prefix recorded.
# Asked to (STUB_WAITS), a program waits for the file "end" (or the test's
# end), so that the script can be ended meanwhile; asked to (STUB_HOLDS),
# the game does not end on a SIGTERM, as a program that hangs.
{
  echo '#!/usr/bin/env bash'
  echo "T='$T' REAL_WINE='$REAL_WINE' DRIVERS='$DRIVERS'"
  declare -f audio
  cat <<'EOF'
case "$1" in
  editor.exe|game.exe) ;;
  */restore_sound.exe) echo "restore_sound.exe prefix=$WINEPREFIX" >>"$T/repairs"; exec "$REAL_WINE" "$@" ;;
  *) echo "unexpected: wine $*" >>"$T/repairs"; exit 1 ;;
esac
answers=no
xdpyinfo -display "$DISPLAY" >/dev/null 2>&1 && answers=yes
line="$1 display=$DISPLAY answers=$answers prefix=$WINEPREFIX"
[ "$1" = game.exe ] && [ -n "${STUB_AUDIO:-}" ] && line="$line audio=$(audio)"
echo "$line pid=$$" >>"$T/programs"
[ "$1" = game.exe ] && [ -n "${STUB_HOLDS:-}" ] && trap '' TERM
if [ -n "${STUB_WAITS:-}" ]; then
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

# The test run's displays, as test.sh names them: its first one running
# (started by a test run going on meanwhile), its second only named.
TESTS_D=$(free_display)
displays_owned "$TESTS_D"
display_start "$TESTS_D" || { echo "FAILED: no Xvfb for the test run's display"; exit 1; }
TESTS_D2=$(free_display)

# run_start GIVEN-DISPLAY VIRTUAL-DISPLAY [waits [holds]]: starts the copy of
# run.sh as a user would (SIGINT not ignored, as a script started from a
# terminal has it), with the test run's displays named as test.sh names them
# and VIRTUAL-DISPLAY as run.sh's own. With "waits" its programs wait for the
# file "end" (the game holding on after a SIGTERM with "holds"), and this
# returns once both have started.
run_start() {
  local given=$1 virtual=$2 waits=${3:-} holds=${4:-}
  rm -f "$T/programs" "$T/repairs" "$T/end"
  (
    export PATH="$T/bin:$PATH" TW_BUILD="$T/build" STUB_AUDIO=1
    export TW_RUN_DISPLAY="$virtual" TW_DISPLAY="$TESTS_D" TW_DISPLAY2="$TESTS_D2"
    [ -n "$waits" ] && export STUB_WAITS=1
    [ "$holds" = holds ] && export STUB_HOLDS=1
    if [ "$given" = unset ]; then unset DISPLAY; else export DISPLAY="$given"; fi
    export HOME="$T/user"
    unset XAUTHORITY
    exec env --default-signal=INT bash "$T/root/scripts/run.sh" </dev/null >"$T/run.log" 2>&1
  ) &
  run=$!
  [ -n "$waits" ] || return 0
  for _ in $(seq 300); do
    [ "$(grep -c . "$T/programs" 2>/dev/null)" = 2 ] && return 0
    kill -0 "$run" 2>/dev/null || return 0
    sleep 0.1
  done
}
# run_finish [SIGNAL]: the run.sh started, sent the signal, has ended (never
# waited for for ever: at most 60 s); its status goes to $status.
run_finish() {
  local sig=${1:-}
  [ -z "$sig" ] || kill -s "$sig" "$run" 2>/dev/null
  for _ in $(seq 600); do kill -0 "$run" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$run" 2>/dev/null; then
    fail "run.sh still runs 60 s after ${sig:+SIG$sig and }its programs' start"
    touch "$T/end"
  fi
  wait "$run"
  status=$?
  run=""
}
# run_script GIVEN-DISPLAY VIRTUAL-DISPLAY [SIGNAL [holds]]: runs the copy
# of run.sh to its end, ended by the signal once both programs have started
# when one is given.
run_script() {
  local waits=""
  [ -z "${3:-}" ] || waits=waits
  run_start "$1" "$2" "$waits" "${4:-}"
  run_finish "${3:-}"
}

# --- The player's folder ------------------------------------------------
same_tree() { diff -r "$1" "$2" >/dev/null 2>&1; }
programs_are() {  # the three programs in the folder are the build's
  local f
  for f in win/game.exe win/editor.exe win/vox/Vox.dll; do
    cmp -s "$T/build/$f" "$PKG/$(basename "$f")" || fail "$1: $(basename "$f") in the folder is not the build's"
  done
}
no_leftovers() {
  local left
  left=$(find "$T/build/package" -mindepth 1 -maxdepth 1 ! -name Tarnwick)
  [ -z "$left" ] || fail "$1: left beside the folder: $left"
}

# A first run lays out the whole sample with the programs.
run_script unset "$(free_display)"
[ "$status" = 0 ] || { fail "first run: run.sh ended with $status"; sed 's/^/  /' "$T/run.log"; }
mkdir -p "$T/expected"
cp -a "$SAMPLE/." "$T/expected/"
cp "$T/build/win/game.exe" "$T/build/win/editor.exe" "$T/build/win/vox/Vox.dll" "$T/expected/"
same_tree "$T/expected" "$PKG" || fail "first run: the folder is not the sample with the programs: $(diff -r "$T/expected" "$PKG" 2>&1 | head -5)"
no_leftovers "first run"

# The author's work: a stage saved under "data\stg4\", a changed table of the
# database, the editor's changed settings, a save, a replay; then a new
# build, whose programs and sample differ from the first's.
printf 'my stage \x82\xa0\n' >"$PKG/data/stg4/Mine.stg4_666"
printf 'my pictures\n' >"$PKG/data/database/Picture.dat"
printf 'my editor settings\n' >"$PKG/e_data/EditConfig.dat"
mkdir -p "$PKG/user_data"
printf 'my save\n' >"$PKG/user_data/Save1.dat"
printf 'my replay\n' >"$PKG/user_data/Replay_01.rep"
printf 'my notes\n' >"$PKG/game.exe.new"
rm "$PKG/data/stg4/Field-1.stg4_666"
cp -a "$PKG" "$T/authors"
build_programs 2
echo "sample changed" >>"$SAMPLE/data/database/Picture.dat"
echo "sample changed" >>"$SAMPLE/e_data/EditConfig.dat"

# A second run keeps every file of the author's as it was and puts the new
# programs in place.
run_script unset "$(free_display)"
[ "$status" = 0 ] || { fail "second run: run.sh ended with $status"; sed 's/^/  /' "$T/run.log"; }
programs_are "second run"
for f in data/stg4/Mine.stg4_666 data/database/Picture.dat e_data/EditConfig.dat user_data/Save1.dat \
  user_data/Replay_01.rep System.ini default/stg4/Default.stg4_666; do
  cmp -s "$T/authors/$f" "$PKG/$f" || fail "second run: \"$f\" is not the author's"
done
[ ! -e "$PKG/data/stg4/Field-1.stg4_666" ] || fail "second run: a stage the author deleted came back"
cp "$T/build/win/game.exe" "$T/build/win/editor.exe" "$T/build/win/vox/Vox.dll" "$T/authors/"
same_tree "$T/authors" "$PKG" || fail "second run: the folder changed: $(diff -r "$T/authors" "$PKG" 2>&1 | head -5)"
no_leftovers "second run"

# A lay-out cut short (the copy of the sample fails once it wrote, as on a full
# disk) leaves no folder behind, so that the next run lays it out whole.
rm -rf "$PKG"
cat >"$T/bin/cp" <<'EOF'
#!/bin/sh
for a in "$@"; do
  case $a in
    */sample_game/.) /bin/cp "$@"; exit 1 ;;
  esac
done
exec /bin/cp "$@"
EOF
chmod +x "$T/bin/cp"
run_script unset "$(free_display)"
rm "$T/bin/cp"
[ "$status" != 0 ] || fail "cut short: run.sh went on after the sample's copy failed"
[ ! -e "$PKG" ] || fail "cut short: a half-laid-out folder stands where the author's is looked for"
no_leftovers "cut short"
run_script unset "$(free_display)"
[ "$status" = 0 ] || { fail "after a cut: run.sh ended with $status"; sed 's/^/  /' "$T/run.log"; }
rm -rf "$T/expected"
mkdir -p "$T/expected"
cp -a "$SAMPLE/." "$T/expected/"
cp "$T/build/win/game.exe" "$T/build/win/editor.exe" "$T/build/win/vox/Vox.dll" "$T/expected/"
same_tree "$T/expected" "$PKG" || fail "after a cut: the folder is not the whole sample with the programs"

# --- Displays, prefix, sound drivers and endings ---------------------------
# A switch-off left by a test program that has ended (an id that no process
# has), with its record, and an empty driver list without one (the author's
# own "no sound").
printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]\r\n"Audio"=""\r\n"%s"="99999999:1 0 "\r\n' \
  "$RECORD" >"$T/switched-off.reg"
leave_sound() {
  case $1 in
    recorded)
      "$REAL_WINE" reg import "$T/switched-off.reg" </dev/null >/dev/null 2>&1 && [ "$(audio)" = off ] ||
        fail "could not leave a switch-off in the prefix" ;;
    bare)
      "$REAL_WINE" reg delete "$DRIVERS" /v "$RECORD" /f </dev/null >/dev/null 2>&1
      "$REAL_WINE" reg add "$DRIVERS" /v Audio /t REG_SZ /d "" /f </dev/null >/dev/null 2>&1 &&
        [ "$(audio)" = off ] || fail "could not switch the sound off in the prefix" ;;
  esac
}
recorded() { "$REAL_WINE" reg query "$DRIVERS" /v "$RECORD" </dev/null >/dev/null 2>&1; }

# The cases: the DISPLAY the script is given (none, the user's that answers,
# one that does not), where the programs must open (the user's display or
# the script's own virtual one, never the test run's that answers), how the
# script ends (the programs end, or it gets a signal while they run: SIGTERM,
# a closed terminal's SIGHUP, a Ctrl+C's SIGINT; the game ending on its
# SIGTERM or holding on), and what the prefix's sound drivers hold before it
# starts: as they were ("-"), a test's recorded switch-off (put back before
# the game starts) or a "no sound" without a record (kept).
while read -r name given expect ending game sound; do
  virtual=$(free_display)
  case $given in
    user) given=$USER_D ;;
    dead) given=$(free_display) ;;
  esac
  want=$virtual
  [ "$expect" = user ] && want=$USER_D
  sig=""
  [ "$ending" = ends ] || sig=$ending
  leave_sound "$sound"
  run_script "$given" "$virtual" "$sig" "$game"
  touch "$T/end"
  for prog in editor.exe game.exe; do
    line=$(grep "^$prog " "$T/programs" 2>/dev/null)
    [ -n "$line" ] || { fail "$name: $prog was not started"; sed 's/^/  /' "$T/run.log"; continue; }
    echo "$line" | grep -q " display=$want answers=yes" || fail "$name: $prog ran as '$line', not on $want"
    echo "$line" | grep -q " prefix=$T/build/wineprefix " || fail "$name: $prog ran as '$line', not in run.sh's prefix"
    if [ -n "$sig" ]; then
      pid=${line##* pid=}
      kill -0 "$pid" 2>/dev/null && fail "$name: $prog (process $pid) still runs after run.sh ended"
    fi
  done
  grep -qx "restore_sound.exe prefix=$T/build/wineprefix" "$T/repairs" 2>/dev/null ||
    fail "$name: the sound drivers were not looked at in run.sh's prefix ($(cat "$T/repairs" 2>/dev/null))"
  grep -q '^unexpected' "$T/repairs" 2>/dev/null && fail "$name: $(grep '^unexpected' "$T/repairs")"
  case $sound in
    recorded) audio_want=none ;;
    bare) audio_want=off ;;
    *) audio_want=$audio_before ;;
  esac
  grep -q "^game.exe .* audio=$audio_want " "$T/programs" ||
    fail "$name: the game did not start with the sound drivers $audio_want ($(grep '^game.exe' "$T/programs"))"
  if [ "$sound" = bare ]; then
    [ "$(audio)" = off ] || fail "$name: the author's \"no sound\" is $(audio) after the run"
    recorded && fail "$name: a record of a test's switch-off was made up"
  fi
  [ "$sound" = - ] || audio_put_back
  expected_status=0
  [ -n "$sig" ] && expected_status=$((128 + $(kill -l "$sig")))
  [ "$status" = "$expected_status" ] || fail "$name: run.sh ended with $status, not $expected_status"
  if display_answers "$virtual"; then
    fail "$name: a server still answers on the virtual display $virtual"
    p=$(cat "$T/build/xvfb-${virtual#:}.pid" 2>/dev/null) && kill "$p" 2>/dev/null
  fi
  [ ! -e "$T/build/xvfb-${virtual#:}.pid" ] || fail "$name: the virtual display's process id file stayed"
  display_answers "$USER_D" || fail "$name: the user's display was stopped"
  display_answers "$TESTS_D" || fail "$name: the test run's display was stopped"
done <<'CASES'
no-display                   unset  virtual  ends  ends   recorded
the-user's-display           user   user     ends  ends   bare
a-display-that-is-gone       dead   virtual  ends  ends   -
ended-by-SIGTERM             unset  virtual  TERM  ends   -
ended-by-SIGHUP              user   user     HUP   ends   -
ended-by-Ctrl+C              unset  virtual  INT   ends   -
ended-with-a-game-that-hangs unset  virtual  TERM  holds  -
CASES

# --- The test run's displays and run.sh's ---------------------------------
# Unless told otherwise, run.sh's virtual display is none of the test run's.
read -r d1 d2 dr < <(env -u TW_DISPLAY -u TW_DISPLAY2 -u TW_RUN_DISPLAY TW_BUILD="$T/build" \
  bash -c 'source "$1/env.sh"; echo "$DISPLAY $DISPLAY2 $RUN_DISPLAY"' _ "$T/root/scripts")
if [ -z "$dr" ] || [ "$dr" = "$d1" ] || [ "$dr" = "$d2" ]; then
  fail "by default run.sh's display '$dr' is one of the test run's ($d1, $d2)"
fi
# With the author's programs open on run.sh's own display, a test run told
# to use that display (as its first or its second) refuses before its
# set-up: run.sh's display and its programs go on. So does run.sh, told to
# use the test run's display as its own.
virtual=$(free_display)
run_start unset "$virtual" waits
[ "$(grep -c . "$T/programs" 2>/dev/null)" = 2 ] || fail "the author's programs did not start: $(cat "$T/run.log")"
for which in TW_DISPLAY TW_DISPLAY2; do
  rm -f "$T/setups"
  first=$(free_display) second=$(free_display)
  (
    export TW_BUILD="$T/build-tests" TW_DISPLAY="$first" TW_DISPLAY2="$second"
    export TW_RUN_DISPLAY="$virtual" "$which=$virtual"
    exec bash "$T/root/scripts/test.sh" </dev/null >"$T/test-run.log" 2>&1
  )
  rc=$?
  [ "$rc" != 0 ] || fail "a test run on run.sh's display ($which) ran"
  [ ! -s "$T/setups" ] || fail "a test run on run.sh's display ($which) went on to its set-up"
  display_answers "$virtual" || fail "a test run given run.sh's display ($which) stopped it"
  for pid in $(sed -n 's/.* pid=//p' "$T/programs"); do
    kill -0 "$pid" 2>/dev/null || fail "a test run given run.sh's display ($which) ended the program $pid"
  done
done
touch "$T/end"
run_finish
[ "$status" = 0 ] || fail "run.sh ended with $status after the test runs"
run_script unset "$TESTS_D"
[ "$status" != 0 ] || fail "run.sh ran with the test run's display as its own"
[ ! -s "$T/programs" ] || fail "run.sh started its programs on the test run's display: $(cat "$T/programs")"
display_answers "$TESTS_D" || fail "run.sh given the test run's display stopped it"

[ "$failed" = 0 ] && echo "run.sh: the player's folder, displays, prefix, sound drivers and endings as they should be"
exit "$failed"
