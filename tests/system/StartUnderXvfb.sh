#!/usr/bin/env bash
# The real program's start on a virtual display, against what can stand in its way:
#   fifo-module       a FIFO named like the language module: the start ends with the message
#   chooser-term      SIGTERM while the first start's language chooser is open: the program ends
#   chooser-hup       the same with SIGHUP
#   failure-term      SIGTERM while the message of a failed start is open: the program ends
#   failure-hup       the same with SIGHUP
#   about-term        SIGTERM while the About box of a start that cannot record its first run
#                     is open: the program ends
#   rewrite-module    the module rewritten in place under the running game: a dialog still opens
#   second-copy       a second start on the same profile raises the game's one window above
#                     another program's and ends; after SIGKILL to the game, a new start plays,
#                     and a copy after it ends again
#   second-unanswered a second start on a profile held by one that does not answer says that
#                     the game is already running, with no theme file anywhere it looks: the
#                     answer comes before any theme is read
# Every wait is bounded, so that a hang fails the test; none is a measure of speed.
set -euo pipefail
orvi=$1
scenario=$2
# shellcheck source=../../scripts/virtual-display.sh
source "$(dirname "$0")/../../scripts/virtual-display.sh"
use_temporary_home
second=
fourth=
other=
trap 'for p in $second $fourth $other; do kill -9 "$p" 2>/dev/null || true; done; _end_temporary_home' EXIT
fail() {
  echo "$scenario: $*"
  cat "$home"/orvi*.log 2>/dev/null || true
  exit 1
}

# The sockets a running game answers later starts on go to a runtime folder of the test's own.
runtime=$home/runtime
mkdir -m 700 "$runtime"
program=$orvi

# A copy of the program in a folder of its own, with the modules and themes beside it, so that
# the test may do to the modules what it likes; `program` is then the copy. With "no-themes",
# the themes stay behind.
private_program() { # [no-themes]
  local bin=$home/bin
  mkdir -p "$bin"
  ln "$orvi" "$bin/orvi" 2>/dev/null || cp "$orvi" "$bin/orvi"
  local built
  built=$(dirname "$orvi")
  for module in "$built"/Orvi*.rcc; do
    cp "$module" "$bin/"
    cp -r "${module%.rcc}" "$bin/"
  done
  for theme in "$built"/*.theme; do
    [ "${1:-}" = no-themes ] && break
    ln "$theme" "$bin/" 2>/dev/null || cp "$theme" "$bin/"
  done
  program=$bin/orvi
}

# Starts the program in the background; its process id goes to the named variable.
start() { # variable log-name
  HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$runtime "$program" \
    >"$home/orvi-$2.log" 2>&1 9<&- &
  printf -v "$1" '%s' $!
}

# The first window the process shows at the top of the tree, whatever its title, within 20 s.
any_window() { # pid
  local w
  w=$(timeout 20 xdotool search --sync --all --onlyvisible --maxdepth 1 --pid "$1" \
    --name '.' 2>/dev/null | head -n 1) || true
  [ -n "$w" ] && echo "$w"
}

# Waits, 20 s at most, for the process to end; its exit status goes to `status`.
wait_end() { # pid
  status=0
  for i in $(seq 200); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$1" 2>/dev/null && fail "the program did not end"
  wait "$1" || status=$?
}

# The windows titled as the game's main window, of any process.
game_windows() {
  xdotool search --all --onlyvisible --maxdepth 1 --name '^Orvi 3D$' 2>/dev/null | wc -l
}

# Of two windows at the top of the tree, the one stacked higher.
above() { # window window
  local a b
  a=$(printf '0x%x' "$1")
  b=$(printf '0x%x' "$2")
  xwininfo -root -children | awk -v a="$a" -v b="$b" '$1 == a || $1 == b { print $1; exit }' |
    xargs printf '%d\n'
}

# Sends a signal to the program while the window it shows is open; it must end as the game
# ends on a signal, with status 0.
end_by_signal() { # signal
  kill "-$1" "$pid"
  wait_end "$pid"
  pid=
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

start_display
case $scenario in
fifo-module)
  past_first_start "$home"
  private_program
  rm "$home/bin/OrviENU.rcc"
  mkfifo "$home/bin/OrviENU.rcc"
  start pid first
  box=$(any_window "$pid") || fail "no message within 20 s"
  grep -q "OrviENU.rcc cannot be used: it is not a regular file" "$home/orvi-first.log" ||
    fail "the message does not say what is wrong with the module"
  xdotool windowfocus --sync "$box"
  xdotool key Return
  wait_end "$pid"
  pid=
  [ "$status" -eq 1 ] || fail "the failed start ended with status $status"
  ;;
chooser-term | chooser-hup)
  start pid first
  any_window "$pid" >/dev/null || fail "no language chooser within 20 s"
  end_by_signal "${scenario#chooser-}"
  [ ! -e "$home/Documents/Orvi.ini" ] || fail "the chooser that was ended stored a language"
  ;;
failure-term | failure-hup)
  past_first_start "$home"
  private_program
  echo "not a resource file" >"$home/bin/OrviENU.rcc"
  start pid first
  any_window "$pid" >/dev/null || fail "no message within 20 s"
  end_by_signal "${scenario#failure-}"
  ;;
about-term)
  # A folder where the profile's file belongs: every start is a first start.
  mkdir -p "$home/.config/Orvi3D/orvi.conf"
  start pid first
  chooser=$(any_window "$pid") || fail "no language chooser within 20 s"
  xdotool windowfocus --sync "$chooser"
  xdotool key Return
  for i in $(seq 200); do
    about=$(xdotool search --all --onlyvisible --maxdepth 1 --pid "$pid" --name '.' 2>/dev/null |
      grep -vx "$chooser" | head -n 1) || true
    [ -n "$about" ] && break
    sleep 0.1
  done
  [ -n "$about" ] || fail "no About box within 20 s"
  end_by_signal TERM
  ;;
rewrite-module)
  past_first_start "$home"
  private_program
  start pid first
  window=$(main_window "$pid") || fail "no window within 20 s"
  # As an install does: the same file, truncated and written anew.
  head -c 4096 /dev/urandom >"$home/bin/OrviENU.rcc"
  xdotool windowfocus --sync "$window"
  xdotool key ctrl+h
  for i in $(seq 200); do
    table=$(xdotool search --all --onlyvisible --maxdepth 1 --pid "$pid" --name 'High scores' \
      2>/dev/null | head -n 1) || true
    [ -n "$table" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the game ended when the dialog was to open"
    sleep 0.1
  done
  [ -n "$table" ] || fail "no high-score dialog within 20 s"
  xdotool windowfocus --sync "$table"
  xdotool key Escape
  end_by_signal TERM
  ;;
second-copy)
  past_first_start "$home"
  start pid first
  window=$(main_window "$pid") || fail "no window within 20 s"
  # Another program's window over the game's, as the player has one in front when starting it.
  xmessage -geometry 1200x1000+0+0 "in front" &
  other=$!
  cover=$(timeout 20 xdotool search --sync --onlyvisible --maxdepth 1 --name '^xmessage$' |
    head -n 1) || fail "no other window"
  xdotool windowraise "$cover"
  [ "$(above "$cover" "$window")" = "$cover" ] || fail "the other window did not come to the front"
  start second second
  wait_end "$second"
  second=
  [ "$status" -eq 0 ] || fail "the second start ended with status $status"
  kill -0 "$pid" 2>/dev/null || fail "the first game ended"
  [ "$(game_windows)" -eq 1 ] || fail "$(game_windows) game windows after the second start"
  [ "$(above "$cover" "$window")" = "$window" ] || fail "the game did not come to the front"
  # A killed game leaves its socket behind and its hold goes with it.
  kill -9 "$pid"
  wait "$pid" 2>/dev/null || true
  start pid third
  main_window "$pid" >/dev/null || fail "no window after the first was killed"
  start fourth fourth
  wait_end "$fourth"
  [ "$status" -eq 0 ] || fail "the start after the new game ended with status $status"
  [ "$(game_windows)" -eq 1 ] || fail "$(game_windows) game windows after the fourth start"
  end_by_signal TERM
  ;;
second-unanswered)
  # Another holds the profile and answers no one: the program says so, themes or none.
  private_program no-themes
  past_first_start "$home"
  exec 9<"$home/Documents"
  flock -n 9 || fail "the profile could not be locked for the test"
  start second second
  any_window "$second" >/dev/null || fail "the second start showed nothing"
  grep -q "Orvi 3D is already running" "$home/orvi-second.log" ||
    fail "the second start does not say that the game is already running"
  kill -TERM "$second"
  wait_end "$second"
  second=
  [ "$status" -eq 0 ] || fail "the second start ended with status $status"
  [ ! -e "$home/Documents/Orvi.sav" ] || fail "the second start played"
  ;;
*)
  fail "unknown scenario"
  ;;
esac
echo "$scenario: as it should be"
