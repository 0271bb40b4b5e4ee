# Sourced by the scripts that run the game on a virtual display: the tests of the whole program
# and the figure scripts. Needs Xvfb, xdpyinfo and, for find_view, ImageMagick.

# Starts Xvfb on a display number nobody uses, with a screen of the given size (default
# 1280x1024) and any further options given, waits until it answers and exports DISPLAY; its
# process id is left in `xvfb`. The server takes the first free number itself and says which:
# numbers chosen here could be taken by another display starting at the same moment.
start_display() {
  local screen=${1:-1280x1024}
  shift || true
  local said
  said=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp "$@" 3>"$said" >/dev/null 2>&1 &
  xvfb=$!
  display=
  for i in $(seq 100); do
    local number
    number=$(<"$said")
    if [[ $number =~ ^[0-9]+$ ]]; then
      display=:$number
      DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
    fi
    sleep 0.1
  done
  rm -f "$said"
  export DISPLAY=$display
}

# The program's main window, once it shows: a window of its own at the top of the tree, not one
# of the windows inside it, which carry its name and process too. Fails after 20 s without one.
# usage: main_window PID
main_window() {
  local w
  w=$(timeout 20 xdotool search --sync --all --onlyvisible --maxdepth 1 --pid "$1" \
    --name '^Orvi 3D$' 2>/dev/null | head -n 1) || true
  [ -n "$w" ] && echo "$w"
}

# Marks a home's profile as past its first start, so that no language chooser comes up.
# usage: past_first_start HOME
past_first_start() {
  mkdir -p "$1/.config/Orvi3D"
  printf '[Cfg]\nfft=0\n' >"$1/.config/Orvi3D/orvi.conf"
}

# The first pixel of a run of ten black ones along a line of a picture, from its start or (with
# "back") from its end: the game view's black edge, where menu, toolbar and status bar hold no
# such run.
_black_run() { # picture crop-geometry [back length]
  local flip=()
  [ "${3:-}" = back ] && flip=(-flop -flip)
  convert "$1" -crop "$2" "${flip[@]}" +repage -depth 8 txt:- |
    awk -F'[,:]' -v n="${4:-0}" -v back="${3:-}" '
      /#000000/ { if (run == 0) start = ($2 == 0 ? $1 : $2); run++
                  if (run == 10 && !done) { print (back == "back" ? n - 1 - start : start); done = 1 }
                  next }
      { run = 0 }'
}

# Where the game view lies in the window: sets VIEW_LEFT, VIEW_TOP, VIEW_WIDTH and VIEW_HEIGHT
# in window coordinates. The view's black margins are found on a picture of the window.
# usage: find_view WINDOW WIDTH HEIGHT PICTURE-FILE
find_view() {
  import -window "$1" "$4"
  VIEW_LEFT=$(_black_run "$4" "${2}x1+0+$(($3 / 2))")
  local right bottom
  right=$(_black_run "$4" "${2}x1+0+$(($3 / 2))" back "$2")
  # Down the window's right edge, clear of the texts of the menu and the status bar.
  VIEW_TOP=$(_black_run "$4" "1x${3}+$(($2 - 3))+0")
  bottom=$(_black_run "$4" "1x${3}+$(($2 - 3))+0" back "$3")
  VIEW_WIDTH=$((right - VIEW_LEFT + 1))
  VIEW_HEIGHT=$((bottom - VIEW_TOP + 1))
}

# Moves the marble on cell (X1, Y1) of a 9 x 9 board to cell (X2, Y2) with the pointer, as a
# player would: over the marble, a click, over the free cell, a click.
# usage: move_by_pointer WINDOW SAVE-TOOL PICTURE-FILE X1 Y1 X2 Y2
move_by_pointer() {
  local WIDTH HEIGHT sx sy tx ty
  eval "$(xdotool getwindowgeometry --shell "$1")"
  find_view "$1" "$WIDTH" "$HEIGHT" "$3"
  read -r sx sy < <("$2" centre "$VIEW_WIDTH" "$VIEW_HEIGHT" 9 "$4" "$5")
  read -r tx ty < <("$2" centre "$VIEW_WIDTH" "$VIEW_HEIGHT" 9 "$6" "$7")
  xdotool mousemove --window "$1" $((sx + VIEW_LEFT)) $((sy + VIEW_TOP))
  sleep 0.3
  xdotool click 1
  sleep 0.5
  xdotool mousemove --window "$1" $((tx + VIEW_LEFT)) $((ty + VIEW_TOP))
  sleep 0.3
  xdotool click 1
}

# Waits until the game, come to rest after its start, has written its saved game again: the
# board then waits for the player. A fixed wait would let a loaded machine act while the
# marbles still fly in.
# usage: wait_for_rest SAVED-GAME MODIFICATION-TIME-BEFORE
wait_for_rest() {
  for i in $(seq 200); do
    [ "$(stat -c %y "$1")" != "$2" ] && break
    sleep 0.1
  done
  sleep 0.2
}

# Writes a saved game of a known board with the save tool ($tool) into the temporary home: its
# path in `save`, what the tool says of it in `value`, the time it was written in `written`. The
# tool's command (default `write`) and what follows the path may be given.
# usage: write_saved_game [COMMAND [ARGUMENT...]]
write_saved_game() {
  save="$home/Documents/Orvi.sav"
  value=$("$tool" "${1:-write}" "$save" "${@:2}")
  written=$(stat -c %y "$save")
}

# Starts the game ($orvi) in the temporary home on the saved game $save, written at $written,
# in a window of 960 x 800, and returns once that game has come to rest; leaves its process id
# in `pid` and its window in `window`. Settings of the environment for the game may be given.
start_saved_game() {
  HOME=$home XDG_CONFIG_HOME=$home/.config env "$@" "$orvi" >"$home/orvi.log" 2>&1 &
  pid=$!
  window=$(main_window "$pid")
  xdotool windowsize "$window" 960 800
  wait_for_rest "$save" "$written"
}

# A home of its own for one run of the game, in `home`, with its Documents folder; at the exit
# of the script the game (`pid`) and the display (`xvfb`) are ended and the home is removed.
use_temporary_home() {
  home=$(mktemp -d)
  mkdir -p "$home/Documents"
  pid=
  xvfb=
  trap _end_temporary_home EXIT
}
_end_temporary_home() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$home"
}
