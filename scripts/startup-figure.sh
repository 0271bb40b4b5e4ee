#!/usr/bin/env bash
# Prints how long the game takes from its launch to its window with a 50 MB settings file (and,
# for comparison, with none): every setting and high score is read at start, so a reader that
# parses the whole file for each of them shows here. With no settings file it prints too the
# memory the game holds once its window shows, the theme it reads included, over a few starts
# (STARTS, default 5): the fastest, the least disturbed by other work, and the median.
set -euo pipefail
orvi=${1:?path to the orvi executable}
megabytes=${SETTINGS_MEGABYTES:-50}
# shellcheck source=virtual-display.sh
source "$(dirname "$0")/virtual-display.sh"
use_temporary_home
start_display
past_first_start "$home"

# Seconds from launch to the window, for a home as it stands, in `seconds`; the resident
# memory a second after the window shows, in megabytes, in `resident`.
to_window() {
  local start end
  start=$(date +%s.%N)
  HOME="$home" XDG_CONFIG_HOME="$home/.config" DISPLAY="$display" "$orvi" >/dev/null 2>&1 &
  pid=$!
  # Polled briskly: xdotool's own --sync looks only every half second.
  for i in $(seq 15000); do
    DISPLAY="$display" xdotool search --all --onlyvisible --maxdepth 1 --pid "$pid" \
      --name '^Orvi 3D$' >/dev/null &&
      break
    sleep 0.02
  done
  end=$(date +%s.%N)
  sleep 1
  resident=$(awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")
  kill -TERM "$pid"
  wait "$pid" || true
  pid=
  seconds=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }')
}

mkdir -p "$home/Documents" "$home/.config"
to_window # the first start fills the font caches of the new home
starts=()
for n in $(seq "${STARTS:-5}"); do
  to_window
  echo "exec → visible window, no settings file, start $n: $seconds s, resident $resident MB"
  starts+=("$seconds")
done
printf '%s\n' "${starts[@]}" | sort -n | awk '{ s[NR] = $1 } END {
  printf "exec → visible window, no settings file, %d starts: fastest %s s, median %s s\n",
    NR, s[1], (NR % 2 ? s[(NR + 1) / 2] : (s[NR / 2] + s[NR / 2 + 1]) / 2) }'

# A file a hand or another program filled: a long section of notes first, then the game's own
# settings and its six high-score tables at the end, where a reader finds them last.
ini=$home/Documents/Orvi.ini
{
  echo "[Notes]"
  awk -v bytes=$((megabytes * 1024 * 1024)) 'BEGIN {
    for (n = 0; total < bytes; ++n) { line = sprintf("Note%d=a line kept as it stands", n);
      print line; total += length(line) + 1 } }'
  printf '[Settings]\nLanguage=0\nSFX=1\nHints=1\nBoardSize=9\nGemTypes=7\nAddGems=3\nLineSize=5\nHard=0\n'
  for type in 0 1 2 3 4 5; do
    for rank in 1 2 3 4 5 6 7 8 9 10; do
      printf '[Player%d%d]\nName=Player %d\nScore=%d\nGameType=%d\n' "$type" "$rank" "$rank" \
        $((1000 - rank)) "$type"
    done
  done
} >"$ini"
# As a player's file would be: not written a moment ago.
touch -d '1 hour ago' "$ini"
size=$(du -m "$ini" | cut -f1)
to_window
echo "start-up to the window, ${size} MB settings file: $seconds s"
