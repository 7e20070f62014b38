# Shared settings of the build and test scripts (sourced).
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TW_BUILD:-$ROOT/build}"
JOBS="${TW_JOBS:-$(nproc)}"
# The Wine prefix run.sh starts the programs in: the author's, which the test
# run never starts, ends or changes anything in (scripts/prefixes.sh).
RUN_PREFIX="$BUILD/wineprefix"
# The test run's own prefix, also the one a Windows test program started by
# hand after sourcing this runs in.
export WINEPREFIX="$BUILD/wineprefix-test"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
export XDG_CACHE_HOME="$BUILD/cache"
export DISPLAY="${TW_DISPLAY:-:99}"
# run.sh's virtual display, for a user without a display of their own: a
# number of its own, which the test run never starts, uses or stops (it
# refuses to run there, scripts/displays.sh), so that the author's programs
# open there are never typed into, pictured or left without their display.
RUN_DISPLAY="${TW_RUN_DISPLAY:-:98}"
# The test run's second Wine session, with a prefix and a display of its own:
# the Windows test programs that own the display (keyboard, screenshots) run
# there one after another while the others run side by side in the first.
WINEPREFIX2="$BUILD/wineprefix2"
DISPLAY2="${TW_DISPLAY2:-:$(( ${DISPLAY#:} + 100 ))}"
export CCACHE_DIR="${CCACHE_DIR:-$BUILD/ccache}"
# Wine and ALSA read their per-user files from this HOME (a null ALSA device
# lets DirectSound start on a machine without sound hardware).
export TW_HOME="$BUILD/home"
