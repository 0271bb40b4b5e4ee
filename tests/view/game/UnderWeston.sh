#!/usr/bin/env bash
# Runs a test program as a client of a Wayland compositor of its own: weston with its kiosk
# shell, which fills its output with the program's window, drawing with its pixman renderer
# into a window on a virtual X display (the X server then holds what weston shows, for the
# program to read back). Needs weston, Xvfb, xwininfo and xdotool.
#   UnderWeston.sh WIDTH HEIGHT -- PROGRAM [ARGUMENT...]
set -euo pipefail
width=$1 height=$2
shift 3
# shellcheck source=../../../scripts/virtual-display.sh
source "$(dirname "$0")/../../../scripts/virtual-display.sh"
xvfb= weston=
runtime=$(mktemp -d)
chmod 700 "$runtime"
end() {
  [ -n "$weston" ] && kill "$weston" 2>/dev/null && wait "$weston" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$runtime"
}
trap end EXIT
start_display "$((width + 64))x$((height + 64))"
socket=orvi-test-$$
XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so --use-pixman --shell=kiosk-shell.so \
  --width="$width" --height="$height" --socket="$socket" --idle-time=0 \
  >"$runtime/weston.log" 2>&1 &
weston=$!
for _ in $(seq 100); do
  [ -S "$runtime/$socket" ] &&
    xwininfo -root -children 2>/dev/null | grep -q '"Weston Compositor' && break
  sleep 0.1
done
[ -S "$runtime/$socket" ] || {
  echo "UnderWeston.sh: weston did not start" >&2
  cat "$runtime/weston.log" >&2
  exit 1
}
# The pointer beside weston's window, where weston draws no pointer over what it shows.
xdotool mousemove "$((width + 32))" "$((height + 32))"
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket "$@"
