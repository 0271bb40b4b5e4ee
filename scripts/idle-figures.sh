#!/usr/bin/env bash
# Starts the game under a virtual display with a 1920 x 1600 client, lets it settle into Idle
# and prints the resident memory and the CPU share of one core it takes over 20 idle seconds.
set -euo pipefail
orvi=${1:?path to the orvi executable}
seconds=${IDLE_SECONDS:-20}
# shellcheck source=virtual-display.sh
source "$(dirname "$0")/virtual-display.sh"
use_temporary_home
start_display 2400x1800
past_first_start "$home"
HOME="$home" XDG_CONFIG_HOME="$home/.config" DISPLAY="$display" "$orvi" >/dev/null 2>&1 &
pid=$!
window=$(main_window "$pid")
DISPLAY="$display" xdotool windowsize "$window" 1920 1600
sleep 5 # the board slides in and the first marbles drop

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
awk -v b="$before" -v a="$after" -v hz="$hz" -v s="$seconds" -v rss="$rss" 'BEGIN {
  printf "idle CPU over %d s: %.2f %% of one core\n", s, (a - b) / hz / s * 100
  printf "resident memory at a 1920 x 1600 client: %.1f MiB\n", rss / 1024
}'
