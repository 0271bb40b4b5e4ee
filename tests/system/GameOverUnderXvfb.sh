#!/usr/bin/env bash
# Plays the last move of a game in the real program on a virtual display, by keys: the board
# fills up and the game asks for the player's name.
#   name        the name goes into the local table shown next, and the table is in the settings
#               file
#   term        SIGTERM while the name is asked for: the program ends cleanly, and the next start
#               asks for the name again before anything else and puts the score in the table
#   full-disk   the documents folder is a small file system, full at game over: the player is
#               told that the score is not kept, the table does not show it, and once there is
#               room again the next turn writes it
#   full-play   the same folder full in the middle of a game: the player is told once, not at
#               every turn, and play goes on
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

# A documents folder of its own on a small file system; the run is skipped where mounting is
# not permitted.
mount_small_documents() {
  mount -t tmpfs -o size=256k,mode=0755 tmpfs "$docs" 2>/dev/null || {
    echo "$scenario: skipped, a small file system cannot be mounted here (needs root)"
    exit 77
  }
  mounted=$docs
}
mounted=
unmount_documents() {
  [ -n "$mounted" ] && umount "$mounted" 2>/dev/null || true
}
trap 'unmount_documents; _end_temporary_home' EXIT

# Fills the documents folder up to the last byte.
fill_documents() {
  local n
  n=$(find "$docs" -name 'filler*' | wc -l)
  dd if=/dev/zero of="$docs/filler$n" bs=4k 2>/dev/null || true
  dd if=/dev/zero of="$docs/filler$n-tail" bs=1 2>/dev/null || true
}
free_documents() {
  rm -f "$docs"/filler*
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

# A message box of the game's: captioned with the game's name, as the main window, and told apart
# from it by being another window.
notice() {
  dialog '^Orvi 3D$'
}

# Whether a message box of the game's shows right now.
notice_showing() {
  local w
  for w in $(xdotool search --all --onlyvisible --maxdepth 1 --pid "$pid" --name '^Orvi 3D$' 2>/dev/null); do
    [ "$w" != "$window" ] && return 0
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
case $scenario in
full-disk | full-play) mount_small_documents ;;
esac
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
full-disk)
  before_move=(fill_documents)
  play_last_move
  # The finished game's file is gone by the time the name is asked for; its room is taken too.
  dialog 'New high score' >/dev/null || fail "the game did not ask for a name"
  fill_documents
  answer_name Tester
  lost=$(notice) || fail "the player was not told that the score is not kept"
  xdotool windowfocus --sync "$lost"
  xdotool key Return
  close_table
  grep -q '^Name=Tester$' "$ini" && fail "the table on disk holds what could not be written"
  sleep 1
  notice_showing && fail "the player was told twice"
  # Room again; a new game's first turn writes the entry.
  free_documents
  xdotool windowfocus --sync "$window"
  xdotool key F2
  for i in $(seq 200); do
    grep -q '^Name=Tester$' "$ini" && break
    sleep 0.1
  done
  terminate
  expect_entry Tester
  echo "$scenario: the full disk was told, the table showed nothing unkept, and the next turn with room kept Tester"
  ;;
full-play)
  value=$("$tool" write "$save")
  written=$(stat -c %y "$save")
  start_game
  xdotool windowsize "$window" 960 800
  wait_for_rest "$save" "$written"
  fill_documents
  move_by_pointer "$window" "$tool" "$home/window.png" 1 1 6 6
  told=$(notice) || fail "the player was not told that nothing can be saved"
  xdotool windowfocus --sync "$told"
  xdotool key Return
  "$tool" expect "$save" 1 1 "$value" || fail "the saved game changed on a full disk"
  # The next turn tries again, fails again, and says nothing new.
  # The next turn tries again, fails again, and says nothing new. A cell just left is kept
  # free of new marbles, so the marble can always go back.
  move_by_pointer "$window" "$tool" "$home/window.png" 6 6 1 1
  sleep 2
  notice_showing && fail "the player was told again at the next turn"
  # With room again the next turn is saved.
  free_documents
  move_by_pointer "$window" "$tool" "$home/window.png" 1 1 6 6
  for i in $(seq 200); do
    "$tool" expect "$save" 6 6 "$value" 2>/dev/null && break
    sleep 0.1
  done
  "$tool" expect "$save" 6 6 "$value" || fail "the turn after the disk had room was not saved"
  terminate
  echo "$scenario: told once on the full disk, played on, and saved again once there was room"
  ;;
*)
  fail "unknown scenario"
  ;;
esac
