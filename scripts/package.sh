#!/usr/bin/env bash
# Lays out the programs as a player unpacks them: build/package/Tarnwick/
# with game.exe, editor.exe, Vox.dll and the sample game beside them
# ("data\\", its template "default\\", "bmp\\", "wave\\", "bgm\\",
# "System.ini", the editor's toolbar pictures "e_bmp\\", its settings
# "e_data\\EditConfig.dat" that open the first stage), which the host
# build's generator wrote to
# build/host/sample_game (its title song encoded as Ogg Vorbis at build
# time). Run after a build (setup.sh).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
PKG="$BUILD/package/Tarnwick"
rm -rf "$PKG"
mkdir -p "$PKG"
cp "$BUILD/win/game.exe" "$BUILD/win/editor.exe" "$BUILD/win/vox/Vox.dll" "$PKG/"
if [ ! -f "$BUILD/host/sample_game/bgm/Title.ogg" ]; then
  echo "package.sh: build/host/sample_game is missing: build the host build first" >&2
  exit 1
fi
cp -a "$BUILD/host/sample_game/." "$PKG/"
echo "$PKG"
