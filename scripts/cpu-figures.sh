#!/usr/bin/env bash
# Measures the running game under a virtual display: the share of one core it takes and its
# wake-ups (context switches of all its threads) per second, idle, while the pointer clicks
# about the free cells, with a selected bouncing marble, and while marbles move back and forth.
# The X server's share follows, and the two together: what the game leaves to the server to do
# (copying its frames to the screen, say) is work for the machine as well.
#   scripts/cpu-figures.sh ORVI SAVE_TOOL [WIDTH HEIGHT]
# SAVE_TOOL is the whole-program test's companion (build/tests/system/orvi_save_tool).
# FIGURE_SECONDS (default 10) sets how long each state is measured.
set -euo pipefail
orvi=${1:?path to the orvi executable}
tool=${2:?path to orvi_save_tool}
width=${3:-1080}
height=${4:-900}
seconds=${FIGURE_SECONDS:-10}
# shellcheck source=virtual-display.sh
source "$(dirname "$0")/virtual-display.sh"
use_temporary_home

"$tool" write "$home/Documents/Orvi.sav" >/dev/null

start_display "$((width + 200))x$((height + 200))"
past_first_start "$home"
HOME=$home XDG_CONFIG_HOME=$home/.config "$orvi" >"$home/orvi.log" 2>&1 &
pid=$!
window=$(main_window "$pid")
xdotool windowsize "$window" "$width" "$height"
sleep 5
eval "$(xdotool getwindowgeometry --shell "$window")"

# Each thread's nanoseconds on a CPU (finer than the clock ticks of /proc/PID/stat) and its
# context switches, a line a thread, of the process given.
snapshot() { # process id
  local t
  for t in /proc/"$1"/task/*; do
    echo "${t##*/} $(cut -d' ' -f1 "$t/schedstat" 2>/dev/null || echo 0)" \
      "$(awk '/ctxt_switches/ {s += $2} END {print s + 0}' "$t/status" 2>/dev/null || echo 0)"
  done
}
measure() { # label, then a command run in the background while measuring (or "")
  local label=$1 driver=$2 dpid=
  snapshot "$pid" >"$home/before"
  snapshot "$xvfb" >"$home/server-before"
  if [ -n "$driver" ]; then
    bash -c "$driver" &
    dpid=$!
  fi
  sleep "$seconds"
  [ -n "$dpid" ] && kill "$dpid" 2>/dev/null && wait "$dpid" 2>/dev/null || true
  snapshot "$pid" >"$home/after"
  snapshot "$xvfb" >"$home/server-after"
  local game server
  game=$(busy "$home/before" "$home/after")
  server=$(busy "$home/server-before" "$home/server-after")
  awk -v l="$label" -v s="$seconds" -v w="$WIDTH" -v h="$HEIGHT" -v g="$game" -v x="$server" '
    BEGIN { split(g, a, " "); split(x, b, " ")
            printf "%-8s %4d x %-4d  %5.2f %% of one core  %6.1f wake-ups/s" \
                   "   X server %5.2f %%  together %6.2f %%\n", l, w, h,
                   a[1] / 1e9 / s * 100, a[2] / s,
                   b[1] / 1e9 / s * 100, (a[1] + b[1]) / 1e9 / s * 100 }'
}
# The nanoseconds on a CPU and the context switches between two snapshots of one process.
# Thread by thread: a thread that ends meanwhile (the toolkit's idle workers do) must not take
# its whole past out of the sum, and one that starts counts from nothing.
busy() { # before, after
  awk 'NR == FNR { ns[$1] = $2; sw[$1] = $3; next }
       { dns += $2 - ns[$1]; dsw += $3 - sw[$1] }
       END { printf "%.0f %.0f\n", dns, dsw }' "$1" "$2"
}

find_view "$window" "$WIDTH" "$HEIGHT" "$home/window.png"
read -r ax ay < <("$tool" centre "$VIEW_WIDTH" "$VIEW_HEIGHT" 9 1 1)
read -r bx by < <("$tool" centre "$VIEW_WIDTH" "$VIEW_HEIGHT" 9 6 6)
ax=$((ax + VIEW_LEFT)) ay=$((ay + VIEW_TOP)) bx=$((bx + VIEW_LEFT)) by=$((by + VIEW_TOP))
# Free cells to click about on: nothing is selected, so only the lit tile follows the pointer.
free=()
for cell in "3 3" "5 2" "2 6" "7 7"; do
  # shellcheck disable=SC2086
  read -r x y < <("$tool" centre "$VIEW_WIDTH" "$VIEW_HEIGHT" 9 $cell)
  free+=("$((x + VIEW_LEFT)) $((y + VIEW_TOP))")
done

measure idle ""
clicks="while true; do
  for p in ${free[*]@Q}; do xdotool mousemove --window $window \$p click 1; sleep 0.5; done
done"
measure clicks "$clicks"
xdotool mousemove --window "$window" "$ax" "$ay" click 1
sleep 1
measure bounce ""
xdotool mousemove --window "$window" "$bx" "$by" click 1
sleep 3
moves="while true; do
  xdotool mousemove --window $window $bx $by click 1; sleep 0.3
  xdotool mousemove --window $window $ax $ay click 1; sleep 1.5
  xdotool mousemove --window $window $ax $ay click 1; sleep 0.3
  xdotool mousemove --window $window $bx $by click 1; sleep 1.5
done"
measure moves "$moves"
