#!/usr/bin/env bash
# Plays one move of the real program in a real window on a virtual display: restores a saved
# game with one marble, clicks the marble and a free cell with the pointer, ends the program
# as a logout would, and checks the saved game it leaves.
set -euo pipefail
. "$(dirname "$0")/GameWindow.sh"
orvi=$1
tool=$2
home=$(mktemp -d)
pid=
xvfb=
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT

mkdir -p "$home/Documents"
past_first_start "$home"
save="$home/Documents/Orvi.sav"
value=$("$tool" write "$save")

for n in $(seq 0 20); do
  display=:$((300 + (RANDOM % 400)))
  [ -e "/tmp/.X11-unix/X${display#:}" ] || break
done
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for i in $(seq 50); do
  DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
export DISPLAY=$display

HOME=$home XDG_CONFIG_HOME=$home/.config "$orvi" >"$home/orvi.log" 2>&1 &
pid=$!
window=$(timeout 20 xdotool search --sync --pid "$pid" --name 'Orvi 3D' | head -n 1)
xdotool windowsize "$window" 960 800
sleep 4 # slide in, fly in, preview in: the board then waits for the player
eval "$(xdotool getwindowgeometry --shell "$window")"

find_view "$window" "$WIDTH" "$HEIGHT" "$home/window.png"

read -r sx sy < <("$tool" centre "$VIEW_WIDTH" "$VIEW_HEIGHT" 9 1 1)
read -r tx ty < <("$tool" centre "$VIEW_WIDTH" "$VIEW_HEIGHT" 9 6 6)
sx=$((sx + VIEW_LEFT)) sy=$((sy + VIEW_TOP)) tx=$((tx + VIEW_LEFT)) ty=$((ty + VIEW_TOP))
xdotool mousemove --window "$window" "$sx" "$sy"
sleep 0.3
xdotool click 1
sleep 0.5
xdotool mousemove --window "$window" "$tx" "$ty"
sleep 0.3
xdotool click 1
sleep 3 # the marble travels and new ones drop

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
if [ "$status" -ne 0 ]; then
  echo "the program ended with status $status"
  cat "$home/orvi.log"
  exit 1
fi
"$tool" expect "$save" 6 6 "$value"
"$tool" expect "$save" 1 1 0
echo "the marble moved from (1, 1) to (6, 6) and the game was saved on close"
