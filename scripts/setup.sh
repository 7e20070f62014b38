#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine and builds everything: packages, the Wine
# prefix, the virtual display, the Windows build, the host build and the
# fuzz build. Safe to run again; it only does what is missing.
# With --no-build it stops once the three builds are configured
# (scripts/test.sh builds each itself, to time it); with --no-display it
# starts no virtual display (scripts/run.sh chooses its own).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
source "$ROOT/scripts/displays.sh"
BUILD_ALL=1
DISPLAYS=1
for arg in "$@"; do
  case $arg in
    --no-build) BUILD_ALL=0 ;;
    --no-display) DISPLAYS=0 ;;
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

# The display and the Wine prefix; libogg and libvorbis, then the Windows
# build's configuration, which needs them; the other two builds'
# configuration. None of the three needs the others: they run side by side,
# each into its own log, which is shown when it fails.
wine_ready() {
  # The prefix's making and settings need no display.
  if [ "$DISPLAYS" = 1 ]; then
    display_start "$DISPLAY"
    display_start "$DISPLAY2"
  fi

  # Wine prefix, created once, quietly.
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "== creating the Wine prefix"
    HOME="$TW_HOME" wineboot -i >/dev/null 2>&1 </dev/null || true
    HOME="$TW_HOME" wineserver -w
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp -n /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  fi

  # The prefix's settings, applied again whenever they change. The dialog font
  # "MS Shell Dlg" (also the caption font) is the Japanese Gothic, as on a
  # Japanese system; without it captions show boxes. Direct3D runs without
  # its command-stream thread for the test programs that play the game in
  # their own process: on the software renderer that thread and the waits for
  # it spin, and their scripted runs took up to four times as long with it
  # (twice the processor time; on two busy cores one ran past its limit).
  # game.exe keeps the thread, written out so that a prefix set up without it
  # gets it back: without it, about one start in five never showed the frames
  # the game draws on its pause thread (a message waiting for its key stayed
  # unseen, the window frozen on the frame before), although on two busy
  # cores it draws 51 to 60 frames a second without it and 2 to 5 with it
  # (docs/building-and-testing.md).
  cat > "$BUILD/wine-settings.reg" <<'REG'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"
"Decorated"="N"

[HKEY_CURRENT_USER\Software\Wine\AppDefaults\game.exe\Direct3D]
"csmt"=dword:00000001

[HKEY_CURRENT_USER\Software\Wine\AppDefaults\test_game_shell_win32.exe\Direct3D]
"csmt"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\AppDefaults\test_firstgame_win32.exe\Direct3D]
"csmt"=dword:00000000

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]
"MS Gothic"="IPAGothic"
"MS PGothic"="IPAPGothic"
"MS UI Gothic"="IPAPGothic"
"ＭＳ ゴシック"="IPAGothic"
"ＭＳ Ｐゴシック"="IPAPGothic"
"MS Shell Dlg"="IPAPGothic"
"MS Shell Dlg 2"="IPAPGothic"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink]
"MS Shell Dlg"="ipag.ttf,IPAGothic"
"MS Shell Dlg 2"="ipag.ttf,IPAGothic"
"Tahoma"="ipag.ttf,IPAGothic"
REG
  if ! cmp -s "$BUILD/wine-settings.reg" "$WINEPREFIX/tw-settings.reg"; then
    iconv -f UTF-8 -t UTF-16LE "$BUILD/wine-settings.reg" | sed '1s/^/\xff\xfe/' > "$BUILD/wine-settings-utf16.reg"
    if HOME="$TW_HOME" wine regedit /S "$BUILD/wine-settings-utf16.reg" >/dev/null 2>&1 </dev/null; then
      cp "$BUILD/wine-settings.reg" "$WINEPREFIX/tw-settings.reg"
    fi
  fi

  # The second session's prefix (scripts/env.sh): a copy of the first, made
  # again when the first's settings change, once Wine has written them out.
  if ! cmp -s "$WINEPREFIX/tw-settings.reg" "$WINEPREFIX2/tw-settings.reg"; then
    echo "== copying the Wine prefix for the second session"
    HOME="$TW_HOME" timeout 60 wineserver -w || HOME="$TW_HOME" wineserver -k 2>/dev/null || true
    WINEPREFIX="$WINEPREFIX2" HOME="$TW_HOME" wineserver -k 2>/dev/null || true
    rm -rf "$WINEPREFIX2"
    cp -a "$WINEPREFIX" "$WINEPREFIX2"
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
