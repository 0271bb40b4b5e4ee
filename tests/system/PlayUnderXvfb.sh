#!/usr/bin/env bash
# Plays one move of the real program in a real window on a virtual display: restores a saved
# game with one marble, clicks the marble and a free cell with the pointer, ends the program
# as a logout would, and checks the saved game it leaves.
set -euo pipefail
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

mkdir -p "$home/Documents" "$home/.config/Orvi3D"
# Not the first start: no language chooser comes up.
printf '[Cfg]\nfft=0\n' >"$home/.config/Orvi3D/orvi.conf"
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

# The first pixel of a run of ten black ones along a line of the window's picture: the game
# view's black edge, where menu, toolbar and status bar hold no such run.
black_run() { # crop-geometry
  convert "$home/window.png" -crop "$1" +repage -depth 8 txt:- |
    awk -F'[,:]' '/#000000/ { if (run == 0) start = ($2 == 0 ? $1 : $2); run++;
                              if (run == 10 && !done) { print start; done = 1 } next } { run = 0 }'
}
black_run_back() { # crop-geometry length
  convert "$home/window.png" -crop "$1" -flop -flip +repage -depth 8 txt:- |
    awk -F'[,:]' -v n="$2" '/#000000/ { if (run == 0) start = ($2 == 0 ? $1 : $2); run++;
                              if (run == 10 && !done) { print n - 1 - start; done = 1 } next }
                              { run = 0 }'
}
import -window "$window" "$home/window.png"
left=$(black_run "${WIDTH}x1+0+$((HEIGHT / 2))")
right=$(black_run_back "${WIDTH}x1+0+$((HEIGHT / 2))" "$WIDTH")
top=$(black_run "1x${HEIGHT}+$((WIDTH / 2))+0")
bottom=$(black_run_back "1x${HEIGHT}+$((WIDTH / 2))+0" "$HEIGHT")
viewWidth=$((right - left + 1))
viewHeight=$((bottom - top + 1))

read -r sx sy < <("$tool" centre "$viewWidth" "$viewHeight" 9 1 1)
read -r tx ty < <("$tool" centre "$viewWidth" "$viewHeight" 9 6 6)
sx=$((sx + left)) sy=$((sy + top)) tx=$((tx + left)) ty=$((ty + top))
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
