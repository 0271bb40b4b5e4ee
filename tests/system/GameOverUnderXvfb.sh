#!/usr/bin/env bash
# Plays the last move of a game in the real program on a virtual display, by keys: the board
# fills up, the game asks for the player's name, the name goes into the local table shown next,
# and the table is in the settings file.
set -euo pipefail
# shellcheck source=../../scripts/virtual-display.sh
source "$(dirname "$0")/../../scripts/virtual-display.sh"
orvi=$1
tool=$2
use_temporary_home
fail() {
  echo "$*"
  cat "$home/orvi.log" 2>/dev/null || true
  exit 1
}

past_first_start "$home"
save="$home/Documents/Orvi.sav"
"$tool" write-full "$save"
written=$(stat -c %y "$save")
# Music would play for the rest of the test; the flow is the same without it.
printf '[Settings]\nSFX=0\n' >"$home/Documents/Orvi.ini"

start_display
HOME=$home XDG_CONFIG_HOME=$home/.config "$orvi" >"$home/orvi.log" 2>&1 &
pid=$!
window=$(main_window "$pid") ||
  fail "no window within 20 s"
wait_for_rest "$save" "$written"

# The cursor shows in the centre, (4, 4), walks to (1, 0), picks that marble up and puts it
# into the hole at (0, 0); the three marbles that drop then fill the board.
xdotool windowfocus --sync "$window"
for key in Up Up Up Up Up Left Left Left space Left Return; do
  xdotool key "$key"
  sleep 0.1
done

# A window of the program's other than the main one: the dialog it shows.
dialog() {
  for i in $(seq 200); do
    for w in $(xdotool search --all --onlyvisible --maxdepth 1 --pid "$pid" --name "$1" 2>/dev/null); do
      [ "$w" != "$window" ] && echo "$w" && return 0
    done
    sleep 0.1
  done
  return 1
}
name=$(dialog 'New high score') || fail "the game did not ask for a name"
xdotool windowfocus --sync "$name"
xdotool type --delay 50 "Tester"
xdotool key Return
table=$(dialog 'High scores') || fail "no high-score table after the name"
xdotool windowfocus --sync "$table"
xdotool key Escape
sleep 0.5

kill -TERM "$pid"
wait "$pid" || fail "the program did not end cleanly"
pid=
ini="$home/Documents/Orvi.ini"
grep -q '^Name=Tester$' "$ini" || fail "the name is not in the table: $(cat "$ini")"
grep -q '^Score=77$' "$ini" || fail "the score is not in the table: $(cat "$ini")"
[ ! -e "$save" ] || fail "a finished game left its saved game"
echo "the game ended, asked for a name and kept Tester with 77 in the table"
