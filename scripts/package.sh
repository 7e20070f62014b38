#!/usr/bin/env bash
# Lays out the programs as a player unpacks them: build/package/Tarnwick/
# with game.exe, Vox.dll and the game folder beside them ("data\\", its
# template "default\\", "bmp\\", "System.ini"). The folder is written by the
# build's own tool from the data model's defaults until the made game that
# ships with the programs takes its place. Run after a build (setup.sh).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
PKG="$BUILD/package/Tarnwick"
rm -rf "$PKG"
mkdir -p "$PKG"
cp "$BUILD/win/game.exe" "$BUILD/win/vox/Vox.dll" "$PKG/"
"$BUILD/host/tools/make_game_folder" "$PKG"
echo "$PKG"
