#!/usr/bin/env bash
# Plays the last move of a game in the real program on a virtual display, by keys: the board
# fills up and the game asks for the player's name.
#   name        the name goes into the local table shown next, and the table is in the settings
#               file
#   term        SIGTERM while the name is asked for: the program ends cleanly, and the next start
#               asks for the name again before anything else and puts the score in the table
set -euo pipefail
# shellcheck source=../../scripts/virtual-display.sh
source "$(dirname "$0")/../../scripts/virtual-display.sh"
orvi=$1
tool=$2
scenario=${3:-name}
use_temporary_home
docs=$home/Documents
save=$docs/Orvi.sav
ini=$docs/Orvi.ini
fail() {
  echo "$scenario: $*"
  cat "$home/orvi.log" 2>/dev/null || true
  exit 1
}

start_game() {
  HOME=$home XDG_CONFIG_HOME=$home/.config "$orvi" >>"$home/orvi.log" 2>&1 &
  pid=$!
  window=$(main_window "$pid") ||
    fail "no window within 20 s"
}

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

# The cursor shows in the centre, (4, 4), walks to (1, 0), picks that marble up and puts it
# into the hole at (0, 0); the three marbles that drop then fill the board.
play_last_move() {
  "$tool" write-full "$save"
  local written
  written=$(stat -c %y "$save")
  start_game
  wait_for_rest "$save" "$written"
  "${before_move[@]}"
  xdotool windowfocus --sync "$window"
  for key in Up Up Up Up Up Left Left Left space Left Return; do
    xdotool key "$key"
    sleep 0.1
  done
}

answer_name() {
  local name
  name=$(dialog 'New high score') || fail "the game did not ask for a name"
  xdotool windowfocus --sync "$name"
  xdotool type --delay 50 "$1"
  xdotool key Return
}

close_table() {
  local table
  table=$(dialog 'High scores') || fail "no high-score table after the name"
  xdotool windowfocus --sync "$table"
  xdotool key Escape
  sleep 0.5
}

terminate() {
  kill -TERM "$pid"
  local status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

expect_entry() {
  grep -q "^Name=$1\$" "$ini" || fail "the name is not in the table: $(cat "$ini")"
  grep -q '^Score=77$' "$ini" || fail "the score is not in the table: $(cat "$ini")"
  grep -q '^PendingScore=' "$ini" && fail "the score still waits after it was entered"
  [ ! -e "$save" ] || fail "a finished game left its saved game"
}

past_first_start "$home"
before_move=(true)
# Music would play for the rest of the test; the flow is the same without it.
printf '[Settings]\nSFX=0\n' >"$ini"
start_display

case $scenario in
name)
  play_last_move
  answer_name Tester
  close_table
  terminate
  expect_entry Tester
  echo "the game ended, asked for a name and kept Tester with 77 in the table"
  ;;
term)
  play_last_move
  dialog 'New high score' >/dev/null || fail "the game did not ask for a name"
  terminate
  grep -q '^Name=' "$ini" && fail "an entry was made without a name: $(cat "$ini")"
  [ ! -e "$save" ] || fail "the finished game was left to come back"
  start_game
  answer_name Later
  close_table
  terminate
  expect_entry Later
  echo "$scenario: the score waited through SIGTERM and the next start put Later with 77 in the table"
  ;;
*)
  fail "unknown scenario"
  ;;
esac
