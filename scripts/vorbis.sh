#!/usr/bin/env bash
# Cross-builds libogg and libvorbis for 64-bit Windows (static, for "Vox.dll")
# from Debian's source packages, fetched with apt's source support from the
# machine's own Debian registry (apt checks them against the signed index).
# The result is cached in $BUILD/deps/vorbis: a later run does nothing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"

DEPS="$BUILD/deps"
PREFIX="$DEPS/vorbis"
STAMP="$PREFIX/built-from"
[ -f "$STAMP" ] && [ -f "$PREFIX/lib/libvorbisfile.a" ] && exit 0

SUDO=""; [ "$(id -u)" = 0 ] || SUDO=sudo
has_deb_src() {
  grep -qsE '^[[:space:]]*deb-src[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null ||
  grep -qsE '^Types:.*deb-src' /etc/apt/sources.list.d/*.sources 2>/dev/null
}
if ! has_deb_src; then
  # Source entries for the same registry as the existing binary ones.
  echo "== adding deb-src entries"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $SUDO tee /etc/apt/sources.list.d/tarnwick-src.sources >/dev/null
  fi
  if [ -f /etc/apt/sources.list ] && grep -qE '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list; then
    sed -nE 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list |
      $SUDO tee /etc/apt/sources.list.d/tarnwick-src.list >/dev/null
  fi
  $SUDO apt-get update -qq
fi

echo "== cross-building libogg and libvorbis from Debian's sources"
SRC="$DEPS/src"
rm -rf "$SRC" "$PREFIX"
mkdir -p "$SRC"
cd "$SRC"
if ! apt-get source -qq --download-only libogg libvorbis >"$SRC/fetch.log" 2>&1; then
  # The package lists may predate the source entries.
  $SUDO apt-get update -qq
  apt-get source -qq --download-only libogg libvorbis >"$SRC/fetch.log" 2>&1 ||
    { cat "$SRC/fetch.log"; echo "fetching the libogg and libvorbis sources failed"; exit 1; }
fi
# Unpacked with Debian's patches applied.
for p in libogg:ogg libvorbis:vorbis; do
  dpkg-source -x "${p%%:*}"_*.dsc "${p#*:}" >>unpack.log 2>&1 || { cat unpack.log; exit 1; }
done

TC="$ROOT/cmake/mingw-w64-x86_64.cmake"
common=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$TC" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX"
        -DBUILD_SHARED_LIBS=OFF -DINSTALL_CMAKE_PACKAGE_MODULE=OFF)
build() {  # name, cmake options...
  local n=$1; shift
  { cmake -S "$n" -B "build-$n" "${common[@]}" "$@" && cmake --build "build-$n" -j "$JOBS" &&
    cmake --install "build-$n"; } >"build-$n.log" 2>&1 || { tail -30 "build-$n.log"; exit 1; }
}
build ogg -DINSTALL_DOCS=OFF -DINSTALL_PKG_CONFIG_MODULE=OFF
build vorbis -DOGG_INCLUDE_DIR="$PREFIX/include" -DOGG_LIBRARY="$PREFIX/lib/libogg.a"
ls libogg_*.dsc libvorbis_*.dsc > "$STAMP"
echo "== libogg and libvorbis built: $(tr '\n' ' ' < "$STAMP")"
