# The virtual displays (Xvfb) of the scripts (sourced after env.sh): started
# where no server answers, and stopped by the run that started them when it
# ends. A server left behind would answer the next run on its display, even
# one from a machine image thrown away since.

# An X server answers on the display. A socket or lock left by an Xvfb that
# was killed is no display: only the server itself tells.
display_answers() { xdpyinfo -display "$1" >/dev/null 2>&1; }

# display_start DISPLAY [XVFB-ARGUMENT...]: starts Xvfb there (with the
# arguments) unless a server answers already, and waits until it does. Its
# process id goes to $BUILD/xvfb-N.pid, for the run that stops the servers it
# started. Without -noreset the server resets whenever its last client
# leaves, and a client that connects meanwhile is refused: two programs
# started together on a display nothing else holds (run.sh's) then found it
# gone now and then.
display_start() {
  local d=$1 n=${1#:}
  shift
  display_answers "$d" && return 0
  rm -f "/tmp/.X11-unix/X$n" "/tmp/.X$n-lock"
  (Xvfb "$d" -noreset "$@" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 & echo $! >"$BUILD/xvfb-$n.pid")
  for _ in $(seq 100); do display_answers "$d" && return 0; sleep 0.1; done
  echo "Xvfb did not start on $d" >&2
  return 1
}

# displays_apart: the test run's two displays are not run.sh's virtual one:
# the tests type and take pictures on theirs and stop the servers they
# started, and the author's editor may be open on run.sh's.
displays_apart() {
  local d n run=${RUN_DISPLAY#:}
  run=${run%%.*}
  for d in "$DISPLAY" "$DISPLAY2"; do
    n=${d#:}
    if [ "${n%%.*}" = "$run" ]; then
      echo "$d is both a display of the test run (TW_DISPLAY, TW_DISPLAY2) and run.sh's (TW_RUN_DISPLAY): give them numbers apart" >&2
      return 1
    fi
  done
}

# displays_owned DISPLAY...: the displays among these that no server answers
# yet become this run's: displays_stop stops those that were then started
# (by display_start here or in a script this run calls).
owned_displays=()
displays_owned() {
  local d
  for d in "$@"; do
    display_answers "$d" && continue
    owned_displays+=("${d#:}")
    rm -f "$BUILD/xvfb-${d#:}.pid"  # an earlier run's, whose number may be another's now
  done
}

# Stops the servers of this run's displays, by the process ids they recorded
# (a process of that number that is not their Xvfb is left alone).
displays_stop() {
  local n p
  for n in "${owned_displays[@]}"; do
    p=$(cat "$BUILD/xvfb-$n.pid" 2>/dev/null) || continue
    rm -f "$BUILD/xvfb-$n.pid"
    tr '\0' ' ' 2>/dev/null <"/proc/$p/cmdline" | grep -q "^Xvfb :$n " || continue
    kill "$p"
    # Gone before the next run asks for its display.
    for _ in $(seq 50); do [ -d "/proc/$p" ] || break; sleep 0.1; done
  done
  owned_displays=()
  return 0
}
