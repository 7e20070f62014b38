#!/usr/bin/env bash
# Lays out the programs as a player unpacks them: build/package/Tarnwick/
# with game.exe, editor.exe, Vox.dll and the sample game beside them
# ("data\\", its template "default\\", "bmp\\", "wave\\", "bgm\\",
# "System.ini", the editor's toolbar pictures "e_bmp\\", its settings
# "e_data\\EditConfig.dat" that open the first stage), which the host
# build's generator wrote to
# build/host/sample_game (its title song encoded as Ogg Vorbis at build
# time). Run after a build (setup.sh); prints the folder last.
#
# The folder is the author's from its first run on: the sample is laid out
# only where no folder is yet, and a later run brings only the three program
# files up to date, keeping every stage, table, save, replay and setting
# there. To start again from the sample, move the folder away (or delete it)
# and run again.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
PKG="$BUILD/package/Tarnwick"
PROGRAMS=("$BUILD/win/game.exe" "$BUILD/win/editor.exe" "$BUILD/win/vox/Vox.dll")
for f in "${PROGRAMS[@]}"; do
  [ -f "$f" ] || { echo "package.sh: $f is missing: build the Windows build first" >&2; exit 1; }
done

if [ ! -e "$PKG" ] && [ ! -L "$PKG" ]; then
  if [ ! -f "$BUILD/host/sample_game/bgm/Title.ogg" ]; then
    echo "package.sh: build/host/sample_game is missing: build the host build first" >&2
    exit 1
  fi
  # Laid out beside it and renamed into place in one step: a run cut short
  # leaves no half a sample where the author's folder is looked for.
  mkdir -p "$(dirname "$PKG")"
  fresh="$(mktemp -d "$PKG.new-XXXXXX")"
  trap 'rm -rf "$fresh"' EXIT
  cp -a "$BUILD/host/sample_game/." "$fresh/"
  cp "${PROGRAMS[@]}" "$fresh/"
  chmod "$(printf '%o' $((0777 & ~0$(umask))))" "$fresh"  # as mkdir would make it
  # rename(2) takes the place only while nothing is there (or an empty folder).
  mv -T "$fresh" "$PKG"
  trap - EXIT
  echo "== laid out the programs and the sample game in $PKG" >&2
elif [ -d "$PKG" ]; then
  # Each program file replaced in one step, and only when it changed: a
  # program running from the folder keeps the file it started from. The new
  # one is written beside it under a name no file there has (every other
  # file is the author's).
  for f in "${PROGRAMS[@]}"; do
    to="$PKG/$(basename "$f")"
    cmp -s "$f" "$to" && continue
    new="$(mktemp "$to.XXXXXX")"
    trap 'rm -f "$new"' EXIT
    cp "$f" "$new"
    chmod --reference="$f" "$new"
    mv -f "$new" "$to"
    trap - EXIT
  done
  echo "== brought the programs up to date in $PKG (the rest of the folder is kept as it is)" >&2
else
  echo "package.sh: $PKG is not a folder" >&2
  exit 1
fi
echo "$PKG"
