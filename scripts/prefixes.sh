# The Wine prefixes of the scripts (sourced after env.sh). run.sh starts the
# programs in RUN_PREFIX, the author's: the test run makes, configures and
# ends only its own two (WINEPREFIX and WINEPREFIX2), so that running the
# tests while the editor is open loses nothing there.

# The settings every prefix gets. The dialog font "MS Shell Dlg" (also the
# caption font) is the Japanese Gothic, as on a Japanese system; without it
# captions show boxes. Direct3D runs without its command-stream thread for
# the test programs that play the game in their own process: on the software
# renderer that thread and the waits for it spin, and their scripted runs
# took up to four times as long with it (twice the processor time; on two
# busy cores one ran past its limit). game.exe keeps the thread, written out
# so that a prefix set up without it gets it back: without it, about one
# start in five never showed the frames the game draws on its pause thread (a
# message waiting for its key stayed unseen, the window frozen on the frame
# before), although on two busy cores it draws 51 to 60 frames a second
# without it and 2 to 5 with it (docs/building-and-testing.md).
prefix_settings_file() {
  local f
  f=$(mktemp "$BUILD/wine-settings.reg.XXXXXX")
  cat > "$f" <<'REG'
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
  # In place in one step: the set-ups of run.sh and of the test run may
  # read it at the same time.
  mv -f "$f" "$BUILD/wine-settings.reg"
}

# prefix_made PREFIX: makes the prefix, once, quietly. Nothing runs in a
# prefix that did not exist, so waiting for its server to end waits only for
# the making.
prefix_made() {
  [ ! -f "$1/system.reg" ] || return 0
  echo "== creating the Wine prefix $1"
  WINEPREFIX=$1 HOME="$TW_HOME" wineboot -i >/dev/null 2>&1 </dev/null || true
  WINEPREFIX=$1 HOME="$TW_HOME" wineserver -w
  mkdir -p "$1/drive_c/windows/Fonts"
  cp -n /usr/share/wine/fonts/*.ttf "$1/drive_c/windows/Fonts/" 2>/dev/null || true
}

# prefix_configured PREFIX: the settings, written into the prefix again
# whenever they change (its tw-settings.reg is the copy last applied). The
# registry editor writes them into a running prefix as into a stopped one:
# the programs running there go on.
prefix_configured() {
  local utf16
  prefix_settings_file
  cmp -s "$BUILD/wine-settings.reg" "$1/tw-settings.reg" && return 0
  utf16="$1/tw-settings-utf16.reg"
  iconv -f UTF-8 -t UTF-16LE "$BUILD/wine-settings.reg" | sed '1s/^/\xff\xfe/' > "$utf16"
  if WINEPREFIX=$1 HOME="$TW_HOME" wine regedit /S "$utf16" >/dev/null 2>&1 </dev/null; then
    cp "$BUILD/wine-settings.reg" "$1/tw-settings.reg"
  fi
  rm -f "$utf16"
}

# run_prefix_ready: run.sh's prefix, made when missing and configured; what
# runs there keeps running.
run_prefix_ready() {
  prefix_made "$RUN_PREFIX"
  prefix_configured "$RUN_PREFIX"
}

# test_prefix_end PREFIX: ends every program of a test session's prefix
# (scripts/test.sh at a session's end). Never the run prefix, whatever it
# is called.
test_prefix_end() {
  if [ "$1" -ef "$RUN_PREFIX" ]; then
    echo "test_prefix_end: $1 is run.sh's prefix: left alone" >&2
    return 1
  fi
  WINEPREFIX=$1 HOME="$TW_HOME" wineserver -k 2>/dev/null || true
}

# test_prefixes_ready: the test run's prefixes, made and configured. The
# second session's is a copy of the first, made again when the first's
# settings change, once Wine has written them out.
test_prefixes_ready() {
  prefix_made "$WINEPREFIX"
  prefix_configured "$WINEPREFIX"
  if ! cmp -s "$WINEPREFIX/tw-settings.reg" "$WINEPREFIX2/tw-settings.reg"; then
    echo "== copying the test run's Wine prefix for its second session"
    WINEPREFIX=$WINEPREFIX HOME="$TW_HOME" timeout 60 wineserver -w || test_prefix_end "$WINEPREFIX"
    test_prefix_end "$WINEPREFIX2"
    rm -rf "$WINEPREFIX2"
    cp -a "$WINEPREFIX" "$WINEPREFIX2"
  fi
}
