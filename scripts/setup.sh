#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine and builds everything: packages, the Wine
# prefix, the virtual display, the Windows build, the host build and the
# fuzz build. Safe to run again; it only does what is missing.
# With --no-build it stops once the three builds are configured
# (scripts/test.sh builds each itself, to time it); with --no-display it
# starts no virtual display (scripts/run.sh chooses its own). It makes the
# test run's Wine prefixes; with --run-prefix, instead, the prefix run.sh
# starts the programs in, without ending anything that runs there.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
source "$ROOT/scripts/displays.sh"
source "$ROOT/scripts/prefixes.sh"
BUILD_ALL=1
DISPLAYS=1
PREFIXES=tests
for arg in "$@"; do
  case $arg in
    --no-build) BUILD_ALL=0 ;;
    --no-display) DISPLAYS=0 ;;
    --run-prefix) PREFIXES=run ;;
    *) echo "setup.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done

# Only what the builds and tests use, without the packages these recommend
# (desktop services, media codecs, documentation: half the packages and a
# quarter of the download): the X server's core fonts and the font
# configuration Wine finds the Japanese fonts through are named here.
PACKAGES="g++ gcc g++-mingw-w64-x86-64-posix cmake make ninja-build ccache googletest libboost-dev \
wine wine64 xvfb xauth x11-utils libgl1-mesa-dri fonts-ipafont-gothic fonts-ipafont-mincho fonts-wine locales \
imagemagick x11-apps clang libclang-rt-14-dev lld dpkg-dev sox vorbis-tools xfonts-base fontconfig"

missing=""
for p in $PACKAGES; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "== installing:$missing"
  SUDO=""; [ "$(id -u)" = 0 ] || SUDO=sudo
  # A CI machine is thrown away after the run: its package manager need not
  # flush every file to disk (a sixth of the install's time there).
  UNSAFE=""; [ "${CI:-}" = true ] && UNSAFE="-o Dpkg::Options::=--force-unsafe-io"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $UNSAFE $missing >/dev/null
fi

mkdir -p "$BUILD" "$XDG_CACHE_HOME" "$TW_HOME" "$CCACHE_DIR"
[ -f "$TW_HOME/.asoundrc" ] || echo 'pcm.!default { type null } ctl.!default { type hw card 0 }' > "$TW_HOME/.asoundrc"

# The displays and the Wine prefixes; libogg and libvorbis, then the Windows
# build's configuration, which needs them; the other two builds'
# configuration. None of the three needs the others: they run side by side,
# each into its own log, which is shown when it fails.
wine_ready() {
  # The prefixes' making and settings need no display.
  if [ "$DISPLAYS" = 1 ]; then
    display_start "$DISPLAY"
    display_start "$DISPLAY2"
  fi
  # run.sh's own prefix, or the test run's two (scripts/prefixes.sh).
  if [ "$PREFIXES" = run ]; then
    run_prefix_ready
  else
    test_prefixes_ready
  fi
}

LAUNCH=""
command -v ccache >/dev/null && LAUNCH="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"

windows_configured() {
  # libogg and libvorbis for "Vox.dll", cross-built once from Debian's sources.
  "$ROOT/scripts/vorbis.sh"
  [ -f "$BUILD/win/build.ninja" ] || cmake -S "$ROOT" -B "$BUILD/win" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" $LAUNCH >/dev/null
}
others_configured() {
  # Each build names its compilers: a fresh machine's "c++" may be the fuzz
  # build's clang, which knows no Shift-JIS execution charset.
  [ -f "$BUILD/host/build.ninja" ] || cmake -S "$ROOT" -B "$BUILD/host" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ $LAUNCH >/dev/null
  [ -f "$BUILD/fuzz/build.ninja" ] || cmake -S "$ROOT" -B "$BUILD/fuzz" -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug -DTW_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ $LAUNCH >/dev/null
}

echo "== preparing Wine, libogg and libvorbis, configuring"
steps=(wine_ready windows_configured others_configured)
pids=()
for step in "${steps[@]}"; do
  ( set -euo pipefail; "$step" ) >"$BUILD/setup-$step.log" 2>&1 &
  pids+=($!)
done
ok=1
for i in "${!steps[@]}"; do
  wait "${pids[$i]}" && continue
  ok=0
  echo "-- ${steps[$i]} failed:"
  tail -40 "$BUILD/setup-${steps[$i]}.log"
done
for step in "${steps[@]}"; do grep -h '^== ' "$BUILD/setup-$step.log" || true; done
[ "$ok" = 1 ] || exit 1
[ "$BUILD_ALL" = 1 ] || exit 0

echo "== building"
# One ninja per build, sharing the cores.
half=$(( (JOBS + 1) / 2 ))
cmake --build "$BUILD/win" -j "$half" &
w=$!
cmake --build "$BUILD/host" -j "$half"
wait $w
cmake --build "$BUILD/fuzz" -j "$JOBS"
