#!/usr/bin/env bash
# The real program in a real window on a virtual display, against the files and the endings a
# player's machine can throw at it:
#   fifo-save      a FIFO named Orvi.sav: the game starts, and the FIFO is left alone
#   fifo-settings  a FIFO named Orvi.ini: the game starts with the defaults
#   stray          temporaries of a killed write are gone after the start; a fresh one stays
#   hangup         SIGHUP in the middle of a move: the move is saved
#   display        the X server dies in the middle of a move: the move is saved
#   kill           SIGKILL after a finished turn: that turn is kept
#   double-term    SIGTERM in the middle of a move, then again and again while the program
#                  closes: it still saves, and ends normally
set -euo pipefail
orvi=$1
tool=$2
scenario=$3
# shellcheck source=../../scripts/virtual-display.sh
source "$(dirname "$0")/../../scripts/virtual-display.sh"
use_temporary_home
fail() {
  echo "$scenario: $*"
  cat "$home/orvi.log" 2>/dev/null || true
  exit 1
}

mkdir -p "$home/.config"
docs=$home/Documents
save=$docs/Orvi.sav

past_first_start "$home"

# Starts the program and waits for its window; only a hang, not a slow machine, fails here.
start_game() {
  HOME=$home XDG_CONFIG_HOME=$home/.config "$orvi" >"$home/orvi.log" 2>&1 &
  pid=$!
  window=$(main_window "$pid") ||
    fail "no window within 20 s"
  [ -n "$window" ] || fail "no window within 20 s"
}

# Restores a game with one marble at (1, 1) and clicks it over to (6, 6); the turn is then
# still in flight for a good half second of game time.
play_move() {
  value=$("$tool" write "$save")
  written=$(stat -c %y "$save")
  start_game
  xdotool windowsize "$window" 960 800
  wait_for_rest "$save" "$written"
  move_by_pointer "$window" "$tool" "$home/window.png" 1 1 6 6
}

expect_moved() {
  "$tool" expect "$save" 6 6 "$value" || fail "the move was not saved"
  "$tool" expect "$save" 1 1 0 || fail "the move was not saved"
}

# Waits for the program to end by itself; its exit status goes to `status`.
wait_end() {
  status=0
  for i in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end"
  wait "$pid" || status=$?
  pid=
}

terminate() {
  kill -TERM "$pid"
  wait_end
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

start_display
case $scenario in
fifo-save)
  mkfifo "$save"
  start_game
  terminate
  [ -p "$save" ] || fail "the FIFO was not left alone"
  ;;
fifo-settings)
  mkfifo "$docs/Orvi.ini"
  start_game
  terminate
  [ -p "$docs/Orvi.ini" ] || fail "the FIFO was not left alone"
  ;;
stray)
  for name in Orvi.sav.tmp123 Orvi.ini.tmp456; do
    echo partial >"$docs/$name"
    touch -d '2 minutes ago' "$docs/$name"
  done
  echo writing >"$docs/Orvi.sav.tmp789"
  start_game
  terminate
  [ ! -e "$docs/Orvi.sav.tmp123" ] && [ ! -e "$docs/Orvi.ini.tmp456" ] ||
    fail "stale temporaries were left"
  [ -e "$docs/Orvi.sav.tmp789" ] || fail "a temporary still being written was removed"
  ;;
hangup)
  play_move
  kill -HUP "$pid"
  wait_end
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
  expect_moved
  ;;
display)
  play_move
  kill -9 "$xvfb"
  wait "$xvfb" 2>/dev/null || true
  xvfb=
  # A server killed outright leaves its lock and socket behind.
  rm -f "/tmp/.X${display#:}-lock" "/tmp/.X11-unix/X${display#:}"
  wait_end
  expect_moved
  ;;
kill)
  play_move
  # The marble travels, new ones drop, the preview comes back: the settled turn is on disk
  # while the program still runs, however slow the machine.
  for i in $(seq 200); do
    "$tool" expect "$save" 6 6 "$value" 2>/dev/null && break
    sleep 0.1
  done
  kill -9 "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
  expect_moved
  ;;
double-term)
  play_move
  # A SIGTERM every few milliseconds until the program has gone, so that some arrive while
  # it saves.
  kill -TERM "$pid"
  for i in $(seq 2000); do
    kill -TERM "$pid" 2>/dev/null || break
    sleep 0.005
  done
  wait_end
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
  expect_moved
  ;;
*)
  fail "unknown scenario"
  ;;
esac
echo "$scenario: as it should be"
