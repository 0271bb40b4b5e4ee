#!/usr/bin/env bash
# Plays one move of the real program in a real window on a virtual display: restores a saved
# game with one marble, moves it to a free cell with the pointer (or, given "keys", with the
# keyboard alone), ends the program as a logout would, and checks the saved game it leaves.
set -euo pipefail
# shellcheck source=../../scripts/virtual-display.sh
source "$(dirname "$0")/../../scripts/virtual-display.sh"
orvi=$1
tool=$2
by=${3:-pointer}
use_temporary_home

past_first_start "$home"
write_saved_game

start_display

start_saved_game

if [ "$by" = keys ]; then
  # The first key shows the cursor in the board's centre, (4, 4); it walks to (1, 1), picks
  # the marble up, walks to (6, 6) and sends it there.
  xdotool windowfocus --sync "$window"
  press() {
    for key in "$@"; do
      xdotool key "$key"
      sleep 0.1
    done
  }
  press Right Left Left Left Up Up Up
  press space
  sleep 0.3
  press Right Right Right Right Right Down Down Down Down Down
  press Return
else
  move_by_pointer "$window" "$tool" "$home/window.png" 1 1 6 6
fi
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
echo "the marble moved from (1, 1) to (6, 6) by $by and the game was saved on close"
