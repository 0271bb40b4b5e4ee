#!/usr/bin/env bash
# Measures the running game beside its peers of the family, Five or More and KLines (Debian's
# five-or-more and klines), on a virtual display: the share of one core each game takes, the
# display server's share beside it and the two together (what a game leaves the server to do,
# copying its frames to the screen say, is work for the machine as well), and the game's
# wake-ups (context switches of all its threads) per second. Four states: idle, the pointer
# clicking about free cells, a picked-up piece bouncing, and moves (pick up, move, take back
# every 6 s; Five or More takes nothing back, so there the piece goes to and fro). For the moves
# on X, the frames each window shows are counted alike for every game, from the X server's
# DAMAGE reports (count-frames.py), and the CPU of the game and the server is given per frame.
# Each round runs every game once, in a fresh home on a fresh display, in an order that turns
# from round to round, so that a machine busy for a while weighs on all of them alike; the table
# gives the medians of the rounds. With a Wayland compositor installed (weston), the game is
# measured once more as a Wayland client, the compositor's share counted with the game's.
#   scripts/cpu-figures.sh ORVI SAVE_TOOL [WIDTH HEIGHT]
# SAVE_TOOL is the whole-program test's companion (build/tests/system/orvi_save_tool).
# FIGURE_SECONDS (default 10) sets how long each state is measured, FIGURE_ROUNDS (default 5)
# how many rounds are run. The peers are measured at 1080 x 900 only, where their boards were
# found; FIGURE_PEERS=0 leaves them out, FIGURE_WAYLAND=0 leaves out the Wayland rows.
set -euo pipefail
orvi=$(realpath "${1:?path to the orvi executable}")
tool=$(realpath "${2:?path to orvi_save_tool}")
width=${3:-1080}
height=${4:-900}
seconds=${FIGURE_SECONDS:-10}
rounds=${FIGURE_ROUNDS:-5}
here=$(dirname "$0")
# shellcheck source=virtual-display.sh
source "$here/virtual-display.sh"
use_temporary_home
results=$home/results
: >"$results"

# Everything started here is ended at the exit, whatever ends the script.
started=()
end_all() {
  local p
  for p in "${started[@]}"; do
    kill -- "$p" 2>/dev/null || true
  done
  sleep 0.3
  for p in "${started[@]}"; do
    kill -9 -- "$p" 2>/dev/null || true
  done
  rm -rf "$home"
}
# What has ended is taken off the list, so that its number, given to some other process later,
# is never signalled.
forget() { # entry
  local kept=() p
  for p in "${started[@]}"; do
    [ "$p" = "$1" ] || kept+=("$p")
  done
  started=("${kept[@]}")
}
trap end_all EXIT
trap 'exit 130' INT TERM

# A core for the game and one for the display server, away from the first cores where the
# system's own work tends to run, when the machine has cores to spare. FIGURE_CORES="G S [C]"
# picks them, so that two runs on one machine keep out of each other's way.
# A third core, when given or to spare, takes the frame counter: one that shares a busy core
# answers the server late, and the frames drawn meanwhile count as one.
cores=$(nproc)
pin_game=() pin_server=() pin_counter=()
if [ -n "${FIGURE_CORES:-}" ]; then
  read -r game_core server_core counter_core <<<"$FIGURE_CORES"
elif [ "$cores" -ge 4 ]; then
  game_core=$((cores - 1)) server_core=$((cores - 2)) counter_core=$((cores - 3))
fi
if [ -n "${game_core:-}" ]; then
  pin_game=(taskset -c "$game_core")
  pin_server=(taskset -c "$server_core")
fi
if [ -n "${counter_core:-}" ]; then
  pin_counter=(taskset -c "$counter_core")
fi
pin_process() { # process id
  if [ ${#pin_server[@]} -gt 0 ]; then
    taskset -a -p -c "$server_core" "$1" >/dev/null || true
  fi
}

peers=()
if [ "${FIGURE_PEERS:-1}" != 0 ] && [ "$width" = 1080 ] && [ "$height" = 900 ]; then
  for game in five-or-more klines; do
    [ -x "/usr/games/$game" ] && peers+=("$game")
  done
fi

# Each thread's nanoseconds on a CPU (finer than the clock ticks of /proc/PID/stat) and its
# context switches, a line a thread, of the process given.
snapshot() { # process id
  local t
  for t in /proc/"$1"/task/*; do
    echo "${t##*/} $(cut -d' ' -f1 "$t/schedstat" 2>/dev/null || echo 0)" \
      "$(awk '/ctxt_switches/ {s += $2} END {print s + 0}' "$t/status" 2>/dev/null || echo 0)"
  done
}
# The nanoseconds on a CPU and the context switches between two snapshots of one process.
# Thread by thread: a thread that ends meanwhile (the toolkit's idle workers do) must not take
# its whole past out of the sum, and one that starts counts from nothing.
busy() { # before, after
  awk 'NR == FNR { ns[$1] = $2; sw[$1] = $3; next }
       { dns += $2 - ns[$1]; dsw += $3 - sw[$1] }
       END { printf "%.0f %.0f\n", dns, dsw }' "$1" "$2"
}
# The snapshots of the display server `server_pid`, and of the X display `host_pid` a Wayland
# compositor draws into (none on X).
servers_snapshot() {
  snapshot "$server_pid"
}
host_snapshot() {
  [ -n "${host_pid:-}" ] && snapshot "$host_pid" || true
}
# Measures one state of the game running as `game_pid` beside the server `server_pid` and adds
# a line to the results: display, game, state, game's ns, its switches, server's ns, for moves
# on X the frames its window showed (count-frames.py; - where not counted), and the ns of the X
# display beneath a compositor (0 on X).
measure() { # display kind, game, state, a command run in the background meanwhile (or "")
  local driver=$4 dpid='' counter='' frames=-
  if [ "$1" = x ] && [ "$3" = moves ]; then
    "${pin_counter[@]}" "$here/count-frames.py" "$window" >"$home/frames" 2>/dev/null &
    counter=$!
    started+=("$counter")
    sleep 0.5
  fi
  snapshot "$game_pid" >"$home/before"
  servers_snapshot >"$home/server-before"
  host_snapshot >"$home/host-before"
  if [ -n "$driver" ]; then
    setsid bash -c "$driver" >/dev/null 2>&1 &
    dpid=$!
    started+=("-$dpid")
  fi
  sleep "$seconds"
  if [ -n "$dpid" ]; then
    kill -- "-$dpid" 2>/dev/null || true
    wait "$dpid" 2>/dev/null || true
    forget "-$dpid"
  fi
  if [ -n "$counter" ]; then
    kill -TERM "$counter" 2>/dev/null || true
    wait "$counter" 2>/dev/null || true
    forget "$counter"
    frames=$(<"$home/frames")
    [[ $frames =~ ^[0-9]+$ ]] || frames=-
  fi
  snapshot "$game_pid" >"$home/after"
  servers_snapshot >"$home/server-after"
  host_snapshot >"$home/host-after"
  echo "$1 $2 $3 $(busy "$home/before" "$home/after") $(busy "$home/server-before" \
    "$home/server-after" | cut -d' ' -f1) $frames $(busy "$home/host-before" \
    "$home/host-after" | cut -d' ' -f1)" >>"$results"
}

# A fresh home for one game, with its own session bus (the KDE game will not start without one),
# the game pinned to its core. Sets `game_pid` once the window `window` shows (30 s at most).
start_game() { # title, program and arguments...
  local title=$1
  shift
  rm -rf "$home/game"
  mkdir -p "$home/game/Documents" "$home/game/run"
  chmod 700 "$home/game/run"
  past_first_start "$home/game"
  [ "$title" = "Orvi 3D" ] && "$tool" write "$home/game/Documents/Orvi.sav" >/dev/null
  HOME=$home/game XDG_CONFIG_HOME=$home/game/.config XDG_DATA_HOME=$home/game/.local/share \
    XDG_CACHE_HOME=$home/game/.cache XDG_RUNTIME_DIR=$home/game/run \
    setsid "${pin_game[@]}" dbus-run-session -- "$@" >"$home/game.log" 2>&1 &
  launcher=$!
  started+=("-$launcher")
  window='' game_pid=''
  for _ in $(seq 300); do
    read -r window game_pid < <(wmctrl -lp 2>/dev/null | awk -v t="$title" '
      { s = $5; for (i = 6; i <= NF; i++) s = s " " $i; if (s == t) { print $1, $3; exit } }') ||
      true
    [ -n "$game_pid" ] && [ "$game_pid" != 0 ] && break
    sleep 0.1
  done
  [ -n "$game_pid" ] && [ "$game_pid" != 0 ] || {
    echo "cpu-figures: no window of $title" >&2
    cat "$home/game.log" >&2
    return 1
  }
}
stop_game() {
  kill -- "-$launcher" 2>/dev/null || true
  wait "$launcher" 2>/dev/null || true
  forget "-$launcher"
}

# The cells of a peer's 9 x 9 board, from a picture of its window: a line a cell, its centre in
# window coordinates and 1 where a piece stands. Five or More's board is the run of its tile
# colour (the colour most of the window's coloured pixels have); KLines' board, measured on its
# window at 1080 x 900, starts at (131, 91) with cells of 82 pixels. A cell holds a piece when
# the middle of it differs from that of most cells, which are empty.
peer_cells() { # game, picture, width, height
  convert "$2" -depth 8 rgb:- | python3 -c '
import sys
from collections import Counter
game, w, h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
px = sys.stdin.buffer.read()
def at(x, y):
    i = 3 * (y * w + x)
    return px[i], px[i + 1], px[i + 2]
if game == "five-or-more":
    counts = Counter()
    for y in range(0, h, 3):
        for x in range(0, w, 3):
            c = at(x, y)
            if max(c) - min(c) > 30:
                counts[c] += 1
    tile = counts.most_common(1)[0][0]
    near = lambda c: all(abs(a - b) <= 12 for a, b in zip(c, tile))
    xs = [x for y in range(0, h, 2) for x in range(0, w, 2) if near(at(x, y))]
    ys = [y for y in range(0, h, 2) for x in range(0, w, 2) if near(at(x, y))]
    left, top, size = min(xs), min(ys), (max(xs) - min(xs) + 2) / 9
    lift = 0
else:
    left, top, size, lift = 131, 91, 82, 12
cells = []
for row in range(9):
    for col in range(9):
        cx, cy = int(left + size * (col + 0.5)), int(top + size * (row + 0.5))
        r = int(size / 8)
        patch = [at(x, y) for y in range(cy - lift - r, cy - lift + r) for x in range(cx - r, cx + r)]
        cells.append((cx, cy, [sum(p[k] for p in patch) / len(patch) for k in range(3)]))
middle = [sorted(c[2][k] for c in cells)[40] for k in range(3)]
for cx, cy, mean in cells:
    print(cx, cy, int(sum(abs(a - b) for a, b in zip(mean, middle)) > 60))
' "$1" "$3" "$4"
}

# With FIGURE_PICTURES set to a folder, a picture of the window is left there at each step, to
# see that the pointer found the board.
picture() { # name
  [ -n "${FIGURE_PICTURES:-}" ] && import -window "$window" "$FIGURE_PICTURES/$1.png" || true
}

# Measures the four states of a game whose window shows: cells `a` (a piece), `b` (free, to move
# it to) and `free` (free cells to click about on), in window coordinates; `undo` is the key that
# takes a move back, or empty.
# The cells are "X Y" pairs, split into two arguments on purpose.
# shellcheck disable=SC2086
measure_states() { # display kind, game
  local click="timeout 5 xdotool mousemove --window $window" take_back=
  measure "$1" "$2" idle ""
  measure "$1" "$2" clicks "while true; do
    for p in ${free[*]@Q}; do $click \$p click 1; sleep 0.5; done
  done"
  $click $a click 1
  sleep 1
  picture "$1-$2-bounce"
  measure "$1" "$2" bounce ""
  $click $b click 1
  sleep 3
  picture "$1-$2-moved"
  # A turn of Orvi's, a move with the new pieces' drop and the preview's fade or a take-back
  # with its lift and the way back, lasts up to 2.5 s, and the game takes no input for the
  # board before it ends: each wait outlasts it, or a cycle would lose its move or take-back.
  if [ -n "$undo" ]; then
    timeout 5 xdotool key "$undo"
    sleep 3
    take_back="timeout 5 xdotool key $undo"
    measure "$1" "$2" moves "while true; do
      $click $a click 1; sleep 0.3; $click $b click 1; sleep 2.9; $take_back; sleep 2.8
    done"
    picture "$1-$2-moves"
  else
    measure "$1" "$2" moves "while true; do
      $click $b click 1; sleep 0.3; $click $a click 1; sleep 5.7
      $click $a click 1; sleep 0.3; $click $b click 1; sleep 5.7
    done"
  fi
}

# A fresh X display with a window manager (the KDE game shows no window without one); the
# server on its core. Sets `server_pid`.
start_x() {
  start_display "$(((width > 1400 ? width : 1400) + 200))x$(((height > 1000 ? height : 1000) + 200))"
  started+=("$xvfb")
  server_pid=$xvfb host_pid=
  pin_process "$xvfb"
  openbox >/dev/null 2>&1 &
  started+=("$!")
  wm=$!
  sleep 0.5
}
stop_x() {
  kill "$wm" "$xvfb" 2>/dev/null || true
  wait "$wm" "$xvfb" 2>/dev/null || true
  forget "$wm"
  forget "$xvfb"
  xvfb=
}

# One run of one game on X.
run_on_x() { # game
  local title program WIDTH HEIGHT
  case "$1" in
    orvi) title="Orvi 3D" program=("$orvi") undo=ctrl+z ;;
    five-or-more) title="Five or More" program=(/usr/games/five-or-more) undo= ;;
    klines) title="Kolor Lines" program=(/usr/games/klines) undo=ctrl+z ;;
  esac
  start_x
  start_game "$title" "${program[@]}" || {
    stop_game
    stop_x
    return 1
  }
  timeout 5 xdotool windowsize "$window" "$width" "$height"
  sleep 5 # the board comes in and the first pieces drop
  eval "$(xdotool getwindowgeometry --shell "$window")"
  if [ "$1" = orvi ]; then
    orvi_cells "$window" "$WIDTH" "$HEIGHT"
  else
    import -window "$window" "$home/window.png"
    mapfile -t cells < <(peer_cells "$1" "$home/window.png" "$WIDTH" "$HEIGHT")
    pick_peer_cells
  fi
  measure_states x "$1"
  stop_game
  stop_x
}

# Orvi's cells, from its own layout: the marble the saved game holds at (1, 1), a move to (6, 6).
orvi_cells() { # window, width, height
  local x y cell
  find_view "$1" "$2" "$3" "$home/window.png"
  read -r x y < <("$tool" centre "$VIEW_WIDTH" "$VIEW_HEIGHT" 9 1 1)
  a="$((x + VIEW_LEFT)) $((y + VIEW_TOP))"
  read -r x y < <("$tool" centre "$VIEW_WIDTH" "$VIEW_HEIGHT" 9 6 6)
  b="$((x + VIEW_LEFT)) $((y + VIEW_TOP))"
  free=()
  for cell in "3 3" "5 2" "2 6" "7 7"; do
    # shellcheck disable=SC2086
    read -r x y < <("$tool" centre "$VIEW_WIDTH" "$VIEW_HEIGHT" 9 $cell)
    free+=("$((x + VIEW_LEFT)) $((y + VIEW_TOP))")
  done
}

# From a peer's cells: its first piece, a free cell about as far from it as Orvi's move goes
# (ten cells along the rows and columns), and four free cells spread over the board.
pick_peer_cells() {
  local i first=-1 best=-1 bestgap=99 gap ax ay
  for i in "${!cells[@]}"; do
    [ "${cells[i]##* }" = 1 ] && { first=$i; break; }
  done
  [ "$first" -ge 0 ] || { echo "cpu-figures: no piece found on the board" >&2; return 1; }
  ax=$((first % 9)) ay=$((first / 9))
  for i in "${!cells[@]}"; do
    [ "${cells[i]##* }" = 0 ] || continue
    gap=$((i % 9 - ax)) && gap=${gap#-}
    local dy=$((i / 9 - ay))
    gap=$((gap + ${dy#-} - 10)) && gap=${gap#-}
    [ "$gap" -lt "$bestgap" ] && { best=$i; bestgap=$gap; }
  done
  a=${cells[first]% *} b=${cells[best]% *}
  free=()
  for i in 30 14 56 70 22 58; do
    [ "${cells[i]##* }" = 0 ] && [ "$i" != "$best" ] && [ ${#free[@]} -lt 4 ] &&
      free+=("${cells[i]% *}")
  done
}

# One run of the game as a Wayland client of a weston that draws into memory (the pixman
# renderer: a real compositor composes every frame it is given); the pointer comes from an X
# display beneath it, whose window weston shows its output in. The game fills weston's output
# (its kiosk shell), so a point of the output is the same point of the game's window. Weston is
# the display server here, as Xvfb is on X: it takes the game's frames and composes its output.
# The X display beneath stands in for the screen, which a compositor on a real desktop hands
# its output to with a page flip; its share is measured too, and given beside.
run_on_wayland() {
  local socket=orvi-figures-$$ WIDTH=$width HEIGHT=$height weston=
  start_display "$((width + 200))x$((height + 200))"
  started+=("$xvfb")
  pin_process "$xvfb"
  mkdir -p "$home/wl"
  chmod 700 "$home/wl"
  XDG_RUNTIME_DIR=$home/wl "${pin_server[@]}" weston --backend=x11-backend.so --use-pixman \
    --shell=kiosk-shell.so --width="$width" --height="$height" --socket="$socket" \
    --idle-time=0 >"$home/weston.log" 2>&1 &
  weston=$!
  started+=("$weston")
  server_pid=$weston host_pid=$xvfb
  for _ in $(seq 100); do
    [ -S "$home/wl/$socket" ] && break
    sleep 0.1
  done
  local output=
  for _ in $(seq 100); do
    output=$(xwininfo -root -children 2>/dev/null | awk '/"Weston Compositor/ { print $1; exit }') &&
      [ -n "$output" ] && break
    sleep 0.1
  done
  [ -S "$home/wl/$socket" ] && [ -n "$output" ] || {
    echo "cpu-figures: weston did not start (socket $socket, window $output)" >&2; ls "$home/wl" >&2
    cat "$home/weston.log" >&2
    kill "$weston" "$xvfb" 2>/dev/null || true
    wait "$weston" "$xvfb" 2>/dev/null || true
    forget "$weston"
    forget "$xvfb"
    xvfb=
    return 1
  }
  rm -rf "$home/game"
  mkdir -p "$home/game/Documents"
  past_first_start "$home/game"
  "$tool" write "$home/game/Documents/Orvi.sav" >/dev/null
  HOME=$home/game XDG_CONFIG_HOME=$home/game/.config XDG_RUNTIME_DIR=$home/wl \
    WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland \
    setsid "${pin_game[@]}" "$orvi" >"$home/game.log" 2>&1 &
  launcher=$!
  game_pid=$launcher
  started+=("-$launcher")
  sleep 6
  window=$output
  orvi_cells "$output" "$width" "$height"
  undo=ctrl+z
  measure_states wayland orvi
  stop_game
  kill "$weston" 2>/dev/null || true
  wait "$weston" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  forget "$weston"
  forget "$xvfb"
  xvfb=
}

wayland=0
[ "${FIGURE_WAYLAND:-1}" != 0 ] && command -v weston >/dev/null &&
  [ -e /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so ] && wayland=1
echo "$width x $height, $rounds rounds of ${seconds} s a state; games on core" \
  "${pin_game[*]:-any}, display server on core ${pin_server[*]:-any}; load: $(uptime)" |
  sed 's/taskset -c //g'
for round in $(seq "$rounds"); do
  games=(orvi "${peers[@]}")
  turn=$(((round - 1) % ${#games[@]}))
  games=("${games[@]:turn}" "${games[@]:0:turn}")
  for game in "${games[@]}"; do
    run_on_x "$game" || echo "cpu-figures: round $round of $game failed" >&2
  done
  [ "$wayland" = 1 ] && { run_on_wayland || echo "cpu-figures: round $round on Wayland failed" >&2; }
done

# The medians of the rounds, a row a figure, a column a game, and Orvi's figure over the better
# of the peers'.
awk -v s="$seconds" -v have_peers="${#peers[@]}" '
  function median(key,   n, i, j, t, v) {
    n = split(all[key], v, " ")
    if (n == 0) return ""
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  function add(key, value) { all[key] = all[key] " " value }
  { add($1 SUBSEP $2 SUBSEP $3 SUBSEP "game", $4 / 1e9 / s * 100)
    add($1 SUBSEP $2 SUBSEP $3 SUBSEP "both", ($4 + $6) / 1e9 / s * 100)
    add($1 SUBSEP $2 SUBSEP $3 SUBSEP "hosted", ($4 + $6 + $8) / 1e9 / s * 100)
    add($1 SUBSEP $2 SUBSEP $3 SUBSEP "wake", $5 / s)
    if ($7 != "" && $7 != "-" && $7 > 0) {
      add($1 SUBSEP $2 SUBSEP $3 SUBSEP "frames", $7 / s)
      add($1 SUBSEP $2 SUBSEP $3 SUBSEP "frame", ($4 + $6) / 1e3 / $7)
    } }
  function cell(v, unit) {
    if (v == "") return "—"
    if (unit == "%") return sprintf("%.3f %%", v)
    if (unit == "us") return sprintf("%.0f µs", v)
    return sprintf("%.1f", v)
  }
  function row(kind, label, state, what, unit,   o, f, k, better, ratio) {
    o = median(kind SUBSEP "orvi" SUBSEP state SUBSEP what)
    f = median(kind SUBSEP "five-or-more" SUBSEP state SUBSEP what)
    k = median(kind SUBSEP "klines" SUBSEP state SUBSEP what)
    better = f == "" ? k : (k == "" || f < k ? f : k)
    if (better == "" || o == "") ratio = "—"
    else if (better == 0) ratio = (o == 0 ? "level" : "∞")
    else if (sprintf("%.3f", o) == sprintf("%.3f", better)) ratio = "level"
    else ratio = sprintf("%.2f", o / better)
    printf "| %s | %s | %s | %s | %s |\n", label, cell(o, unit), cell(f, unit), cell(k, unit), ratio
  }
  # A figure of the game on Wayland beside the figure `xwhat` of the same state on X.
  function against_x(label, state, what, xwhat, unit,   w, x, ratio) {
    w = median("wayland" SUBSEP "orvi" SUBSEP state SUBSEP what)
    x = median("x" SUBSEP "orvi" SUBSEP state SUBSEP xwhat)
    if (w == "" || x == "") ratio = "—"
    else if (sprintf("%.3f", w) == sprintf("%.3f", x)) ratio = "level"
    else if (x == 0) ratio = "∞"
    else ratio = sprintf("%.2f", w / x)
    printf "| %s | %s | %s | %s |\n", label, cell(w, unit), cell(x, unit), ratio
  }
  END {
    split("idle clicks bounce moves", states, " ")
    names["idle"] = "idle"; names["clicks"] = "clicks on free cells"
    names["bounce"] = "bouncing piece"; names["moves"] = "moves"
    if (("x" SUBSEP "orvi" SUBSEP "idle" SUBSEP "game") in all) {
      print "\nOn X (Xvfb):\n"
      print "| | Orvi | Five or More | KLines | Orvi / better peer |"
      print "|---|---|---|---|---|"
      for (i = 1; i <= 4; i++) {
        st = states[i]
        row("x", names[st] ", game", st, "game", "%")
        row("x", names[st] ", game + X server", st, "both", "%")
        row("x", names[st] ", wake-ups per second", st, "wake", "")
        if (("x" SUBSEP "orvi" SUBSEP st SUBSEP "frames") in all) {
          row("x", names[st] ", frames per second", st, "frames", "")
          row("x", names[st] ", game + X server a frame", st, "frame", "us")
        }
      }
    }
    # The compositor is weston; the X display beneath it stands in for the screen it would show
    # its output on, and is given besides.
    if (("wayland" SUBSEP "orvi" SUBSEP "idle" SUBSEP "game") in all) {
      print "\nOn Wayland (weston, the pixman renderer, on an X display), beside X:\n"
      print "| | Orvi on Wayland | Orvi on X | Wayland / X |"
      print "|---|---|---|---|"
      for (i = 1; i <= 4; i++) {
        st = states[i]
        against_x(names[st] ", game", st, "game", "game", "%")
        against_x(names[st] ", game + compositor (X: X server)", st, "both", "both", "%")
        against_x(names[st] ", game + compositor + the X display beneath it", st, "hosted", "both",
                  "%")
        against_x(names[st] ", wake-ups per second", st, "wake", "wake", "")
      }
    }
  }' "$results"
