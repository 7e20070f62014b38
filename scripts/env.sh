# Shared settings of the build and test scripts (sourced).
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TW_BUILD:-$ROOT/build}"
JOBS="${TW_JOBS:-$(nproc)}"
export WINEPREFIX="$BUILD/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
export XDG_CACHE_HOME="$BUILD/cache"
export DISPLAY="${TW_DISPLAY:-:99}"
export CCACHE_DIR="${CCACHE_DIR:-$BUILD/ccache}"
# Wine and ALSA read their per-user files from this HOME (a null ALSA device
# lets DirectSound start on a machine without sound hardware).
export TW_HOME="$BUILD/home"
