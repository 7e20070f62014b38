#!/usr/bin/env bash
# scripts/run.sh's own steps: the player's folder (the sample laid out only
# where no folder is yet, whole or not at all; later runs bring only the
# programs up to date and keep the author's work byte for byte), the display
# the programs open on (the user's when it answers, else a virtual one that
# is gone again when the script ends, however it ends), the prefix they run
# in, and the end on a signal (the programs it started ended, 128 and the
# signal's number as its status).
# The script runs from a copy with its real packaging over a small build
# folder of this test's and a stub set-up, with a "wine" first on PATH that
# records how editor.exe and game.exe were started and, when asked, waits.
set -uo pipefail
SRC="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
T="$(mktemp -d)"
# The scripts' display helpers, keeping their process id files here.
BUILD=$T
source "$SRC/scripts/displays.sh"
failed=0
fail() { echo "FAILED: $*"; failed=1; }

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
  rm -rf "$T"
}
trap cleanup EXIT

# The copy of the scripts, its build folder and the stubs.
PKG="$T/build/package/Tarnwick"
SAMPLE="$T/build/host/sample_game"
mkdir -p "$T/root/scripts" "$T/build/win/vox" "$T/bin"
cp "$SRC/scripts/run.sh" "$SRC/scripts/env.sh" "$SRC/scripts/displays.sh" "$SRC/scripts/package.sh" \
  "$T/root/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$T/root/scripts/setup.sh"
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
# there, its prefix and its process id. Asked to (STUB_WAITS), it waits for
# the file "end" (or the test's end), so that the script can be ended
# meanwhile; asked to (STUB_HOLDS), the game does not end on a SIGTERM, as a
# program that hangs.
cat >"$T/bin/wine" <<EOF
#!/usr/bin/env bash
T='$T'
EOF
cat >>"$T/bin/wine" <<'EOF'
case "$1" in
  editor.exe|game.exe) ;;
  *) echo "unexpected: wine $*" >>"$T/programs"; exit 1 ;;
esac
answers=no
xdpyinfo -display "$DISPLAY" >/dev/null 2>&1 && answers=yes
echo "$1 display=$DISPLAY answers=$answers prefix=$WINEPREFIX pid=$$" >>"$T/programs"
[ "$1" = game.exe ] && [ -n "${STUB_HOLDS:-}" ] && trap '' TERM
if [ -n "${STUB_WAITS:-}" ]; then
  while [ -d "$T" ] && [ ! -e "$T/end" ]; do sleep 0.1; done
fi
exit 0
EOF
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

# run_script GIVEN-DISPLAY VIRTUAL-DISPLAY [SIGNAL [holds]]: runs the copy
# of run.sh as a user would (SIGINT not ignored, as a script started from a
# terminal has it), ended by the signal once both programs have started (the
# game holding on when asked); its status goes to $status.
run_script() {
  local given=$1 virtual=$2 sig=${3:-} holds=${4:-} i
  rm -f "$T/programs" "$T/end"
  (
    export PATH="$T/bin:$PATH" TW_BUILD="$T/build" TW_DISPLAY="$virtual"
    [ -n "$sig" ] && export STUB_WAITS=1
    [ "$holds" = holds ] && export STUB_HOLDS=1
    if [ "$given" = unset ]; then unset DISPLAY; else export DISPLAY="$given"; fi
    export HOME="$T/user"
    unset XAUTHORITY
    exec env --default-signal=INT bash "$T/root/scripts/run.sh" </dev/null >"$T/run.log" 2>&1
  ) &
  run=$!
  if [ -n "$sig" ]; then
    for i in $(seq 300); do [ "$(grep -c . "$T/programs" 2>/dev/null)" = 2 ] && break; sleep 0.1; done
    kill -s "$sig" "$run" 2>/dev/null
  fi
  # Whatever it waits for, never for ever: at most 60 s.
  for i in $(seq 600); do kill -0 "$run" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$run" 2>/dev/null; then
    fail "run.sh still runs 60 s after ${sig:+SIG$sig and }its programs' start"
    touch "$T/end"
  fi
  wait "$run"
  status=$?
  run=""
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

# --- Displays, prefix and endings -----------------------------------------
# The cases: the DISPLAY the script is given (none, the user's that answers,
# one that does not), where the programs must open (the user's display or
# the script's own virtual one), and how the script ends: the programs end,
# or it gets a signal while they run (SIGTERM, a closed terminal's SIGHUP, a
# Ctrl+C's SIGINT), the game ending on its SIGTERM or holding on.
while read -r name given expect ending game; do
  virtual=$(free_display)
  case $given in
    user) given=$USER_D ;;
    dead) given=$(free_display) ;;
  esac
  want=$virtual
  [ "$expect" = user ] && want=$USER_D
  sig=""
  [ "$ending" = ends ] || sig=$ending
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
  grep -q '^unexpected' "$T/programs" 2>/dev/null && fail "$name: $(grep '^unexpected' "$T/programs")"
  expected_status=0
  [ -n "$sig" ] && expected_status=$((128 + $(kill -l "$sig")))
  [ "$status" = "$expected_status" ] || fail "$name: run.sh ended with $status, not $expected_status"
  if display_answers "$virtual"; then
    fail "$name: a server still answers on the virtual display $virtual"
    p=$(cat "$T/build/xvfb-${virtual#:}.pid" 2>/dev/null) && kill "$p" 2>/dev/null
  fi
  [ ! -e "$T/build/xvfb-${virtual#:}.pid" ] || fail "$name: the virtual display's process id file stayed"
  display_answers "$USER_D" || fail "$name: the user's display was stopped"
done <<'CASES'
no-display                  unset  virtual  ends  ends
the-user's-display          user   user     ends  ends
a-display-that-is-gone      dead   virtual  ends  ends
ended-by-SIGTERM            unset  virtual  TERM  ends
ended-by-SIGHUP             user   user     HUP   ends
ended-by-Ctrl+C             unset  virtual  INT   ends
ended-with-a-game-that-hangs unset virtual  TERM  holds
CASES

[ "$failed" = 0 ] && echo "run.sh: the player's folder, displays, prefix and endings as they should be"
exit "$failed"
