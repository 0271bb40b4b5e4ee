#!/usr/bin/env bash
# The real program under a window manager on a virtual display keeps its window as it was left:
# the first start at three quarters of the screen's height, then a size and a place given by
# the window manager, a maximised window, and a place left off the screen, each closed through
# the window manager and checked at the next start with xwininfo.
set -euo pipefail
# shellcheck source=../../scripts/virtual-display.sh
source "$(dirname "$0")/../../scripts/virtual-display.sh"
orvi=$1
use_temporary_home
past_first_start "$home"
ini="$home/Documents/Orvi.ini"

start_display 1400x1100
openbox --sm-disable >"$home/openbox.log" 2>&1 &
wm=$!
for i in $(seq 100); do
  wmctrl -m >/dev/null 2>&1 && break
  sleep 0.1
done

fail() {
  echo "$*"
  cat "$home/orvi.log"
  exit 1
}

# The program's main window inside the frame the window manager puts round it.
start_game() {
  HOME=$home XDG_CONFIG_HOME=$home/.config "$orvi" >>"$home/orvi.log" 2>&1 &
  pid=$!
  window=$(timeout 20 xdotool search --sync --all --onlyvisible --maxdepth 2 --pid "$pid" \
    --name '^Orvi 3D$' 2>/dev/null | head -n 1) || true
  [ -n "$window" ] || fail "no window"
  sleep 1 # the window manager has placed and decorated it
}

# Closes the window as its close button would, and waits for the program to end.
close_game() {
  wmctrl -i -c "$window"
  local status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

# Sets X, Y, WIDTH and HEIGHT: the window's area inside its decoration, on the screen.
measure() {
  local info
  info=$(xwininfo -id "$window")
  X=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$info")
  Y=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$info")
  WIDTH=$(awk '/Width:/ { print $2 }' <<<"$info")
  HEIGHT=$(awk '/Height:/ { print $2 }' <<<"$info")
}

# Waits up to 10 s for the window's area to be "X Y WIDTH HEIGHT" (any place, for "WIDTH
# HEIGHT"); a loaded machine may take its time between the window manager and the program.
wait_for_area() {
  for i in $(seq 100); do
    measure
    [ "$X $Y $WIDTH $HEIGHT" = "$1" ] || [ "$WIDTH $HEIGHT" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# Waits up to 10 s for the window to be maximised.
wait_for_maximised() {
  for i in $(seq 100); do
    maximised && return 0
    sleep 0.1
  done
  return 1
}

maximised() {
  xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT &&
    xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ
}

# The first start: three quarters of the screen's height, in the board's 6:5 shape.
start_game
measure
[ "$HEIGHT" -eq 825 ] && [ "$WIDTH" -eq 990 ] || fail "first start at ${WIDTH}x${HEIGHT}"

# A size and a place of the player's.
xdotool windowsize "$window" 900 700
xdotool windowmove "$window" 150 120
wait_for_area "900 700" || fail "the window manager gave ${WIDTH}x${HEIGHT}"
sleep 0.5
measure
left="$X $Y $WIDTH $HEIGHT"
close_game
grep -q '^WindowWidth=900$' "$ini" || fail "no width in Orvi.ini: $(cat "$ini")"
start_game
wait_for_area "$left" || fail "left at $left, back at $X $Y $WIDTH $HEIGHT"
maximised && fail "maximised without being left so"

# Maximised: it comes back maximised, and goes back to the size it had before.
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
wait_for_maximised || fail "the window manager did not maximise the window"
for i in $(seq 100); do
  measure
  [ "$WIDTH" -eq 1400 ] && break
  sleep 0.1
done
close_game
grep -q '^WindowMaximised=1$' "$ini" || fail "not kept as maximised: $(cat "$ini")"
start_game
wait_for_maximised || fail "not maximised at the next start"
wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
wait_for_area "$left" || fail "left at $left, restored from maximised at $X $Y $WIDTH $HEIGHT"
close_game

# Left on a monitor since removed, and larger than this screen: it opens wholly on the screen.
sed -i -e 's/^WindowX=.*/WindowX=4000/' -e 's/^WindowY=.*/WindowY=-900/' \
  -e 's/^WindowWidth=.*/WindowWidth=2600/' -e 's/^WindowHeight=.*/WindowHeight=1900/' "$ini"
on_screen() {
  measure
  [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1400 ] && [ $((Y + HEIGHT)) -le 1100 ]
}
start_game
for i in $(seq 100); do
  on_screen && break
  sleep 0.1
done
on_screen || fail "off the screen at $X $Y $WIDTH $HEIGHT"
close_game
kill "$wm" 2>/dev/null || true
echo "the window came back as it was left: $left, maximised, and on the screen from off it"
