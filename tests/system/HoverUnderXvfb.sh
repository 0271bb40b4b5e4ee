#!/usr/bin/env bash
# The lit tile of the real program in a real window under a window manager: the pointer over a
# free cell lights its tile; moved on over the toolbar, over the status bar or off the window,
# the tile is shown unlit again.
set -euo pipefail
# shellcheck source=../../scripts/virtual-display.sh
source "$(dirname "$0")/../../scripts/virtual-display.sh"
orvi=$1
tool=$2
use_temporary_home

past_first_start "$home"
write_saved_game

start_display
wm=
trap '[ -n "$wm" ] && kill "$wm" 2>/dev/null; _end_temporary_home' EXIT
openbox >/dev/null 2>&1 &
wm=$!

HOME=$home XDG_CONFIG_HOME=$home/.config "$orvi" >"$home/orvi.log" 2>&1 &
pid=$!
# Under a window manager the program's window is the active one, inside the manager's frame.
window=
for i in $(seq 200); do
  window=$(xdotool getactivewindow 2>/dev/null) || true
  [ -n "$window" ] && [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "Orvi 3D" ] && break
  window=
  sleep 0.1
done
[ -n "$window" ] || { echo "no window came up"; cat "$home/orvi.log"; exit 1; }
xdotool windowsize --sync "$window" 960 800
wait_for_rest "$save" "$written"
sleep 0.5

eval "$(xdotool getwindowgeometry --shell "$window")"
find_view "$window" "$WIDTH" "$HEIGHT" "$home/window.png"
read -r cx cy < <("$tool" centre "$VIEW_WIDTH" "$VIEW_HEIGHT" 9 6 6)
x=$((cx + VIEW_LEFT))
y=$((cy + VIEW_TOP))

# The colour of the tile's point on a picture of the window, with the pointer at a place.
tile_after_moving_to() { # x y (relative to the window, or "off" for beyond it)
  if [ "$1" = off ]; then
    xdotool mousemove 0 0
  else
    xdotool mousemove --window "$window" "$1" "$2"
  fi
  sleep 0.6
  import -window "$window" "$home/shot.png"
  convert "$home/shot.png" -crop "1x1+$x+$y" -depth 8 txt:- | tail -n 1 | awk '{print $3}'
}

unlit=$(tile_after_moving_to off)
failed=0
for place in toolbar statusbar window-edge; do
  lit=$(tile_after_moving_to "$x" "$y")
  if [ "$lit" = "$unlit" ]; then
    echo "the pointer over cell (6, 6) did not light its tile ($lit)"
    failed=1
  fi
  case $place in
  toolbar) after=$(tile_after_moving_to "$((WIDTH / 2))" "$((VIEW_TOP - 8))") ;;
  statusbar) after=$(tile_after_moving_to "$((WIDTH / 2))" "$((VIEW_TOP + VIEW_HEIGHT + 8))") ;;
  window-edge) after=$(tile_after_moving_to off) ;;
  esac
  if [ "$after" != "$unlit" ]; then
    echo "with the pointer at the $place the tile stayed lit ($after, unlit $unlit)"
    failed=1
  fi
done
[ "$failed" -eq 0 ] || { cat "$home/orvi.log"; exit 1; }
echo "the tile lit under the pointer and went dark over the toolbar, the status bar and off the window"
