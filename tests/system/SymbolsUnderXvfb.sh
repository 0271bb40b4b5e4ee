#!/usr/bin/env bash
# The marbles' symbols in the real program on a virtual display: a game of all sixteen looks is
# restored, Options › Symbols on marbles is chosen from the keyboard, and the symbols then show
# on the marbles at once and nowhere else; the game goes on where it was, and the choice is kept.
set -euo pipefail
# shellcheck source=../../scripts/virtual-display.sh
source "$(dirname "$0")/../../scripts/virtual-display.sh"
orvi=$1
tool=$2
use_temporary_home

past_first_start "$home"
write_saved_game write-looks 9

start_display
start_saved_game
eval "$(xdotool getwindowgeometry --shell "$window")"
find_view "$window" "$WIDTH" "$HEIGHT" "$home/window.png"

# A picture of the board's view alone, and the colour of one of its points.
view_picture() { # file
  import -window "$window" "$home/shot.png"
  convert "$home/shot.png" -crop "${VIEW_WIDTH}x${VIEW_HEIGHT}+${VIEW_LEFT}+${VIEW_TOP}" +repage "$1"
}
point() { # picture x y
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -n 1 | awk '{print $3}'
}

view_picture "$home/plain.png"
xdotool windowfocus --sync "$window"
xdotool key alt+o
sleep 0.5
xdotool key y
sleep 1
view_picture "$home/symbols.png"

failed=0
changed=$(compare -metric AE -fuzz 3% "$home/plain.png" "$home/symbols.png" null: 2>&1 || true)
# Sixty marbles of the board, each cut over a good part of its face.
if [ "${changed%%.*}" -lt 5000 ]; then
  echo "choosing the symbols changed only $changed pixels of the board"
  failed=1
fi
# Cell (0, 0) is free; (1, 0) holds the first look.
read -r fx fy < <("$tool" centre "$VIEW_WIDTH" "$VIEW_HEIGHT" 9 0 0)
if [ "$(point "$home/plain.png" "$fx" "$fy")" != "$(point "$home/symbols.png" "$fx" "$fy")" ]; then
  echo "the free cell (0, 0) changed with the symbols"
  failed=1
fi
grep -q '^Symbols=1' "$home/Documents/Orvi.ini" || { echo "the choice was not kept"; failed=1; }

xdotool key ctrl+q
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || { echo "the program ended with status $status"; failed=1; }
"$tool" expect "$save" 1 0 1 || failed=1
"$tool" expect "$save" 0 0 0 || failed=1
[ "$failed" -eq 0 ] || { cat "$home/orvi.log"; exit 1; }
echo "the symbols came on the marbles at once, the free cell stayed as it was, and the game was kept"
