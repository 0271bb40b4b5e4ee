#!/usr/bin/env bash
# The real program under a window manager on a virtual display whose desktop has no program
# for pages (no xdg-open, no browser on PATH): F1 opens the manual in the game's own help
# window, with no message box beside it, and a link there leads to the next shipped page.
# Set ORVI_SHOTS to a folder to keep a picture of the screen with the help window.
set -euo pipefail
orvi=$1
# shellcheck source=../../scripts/virtual-display.sh
source "$(dirname "$0")/../../scripts/virtual-display.sh"
use_temporary_home
fail() {
  echo "help: $*"
  cat "$home/orvi.log" 2>/dev/null || true
  exit 1
}

past_first_start "$home"
printf '[Settings]\nSFX=0\n' >"$home/Documents/Orvi.ini"
mkdir -p "$home/bin"
start_display 1400x1100
HOME=$home XDG_CONFIG_HOME=$home/.config openbox >/dev/null 2>&1 &
for i in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
  sleep 0.1
done

# The program's windows as the window manager lists them, other than `window`, whose caption
# matches; the first of them, trying for up to 20 s (or as many tenths of a second as given).
client_named() { # pattern [tries]
  for i in $(seq "${2:-200}"); do
    for w in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*'); do
      w=$((w))
      [ "$w" = "${window:-}" ] && continue
      [ "$(xdotool getwindowpid "$w" 2>/dev/null)" = "$pid" ] || continue
      xdotool getwindowname "$w" 2>/dev/null | grep -Eq "$1" && echo "$w" && return 0
    done
    sleep 0.1
  done
  return 1
}

env -u BROWSER -u DEFAULT_BROWSER PATH="$home/bin" HOME="$home" XDG_CONFIG_HOME="$home/.config" \
  "$orvi" >"$home/orvi.log" 2>&1 &
pid=$!
window=
window=$(client_named '^Orvi 3D$') || fail "no window within 20 s"

xdotool windowfocus --sync "$window"
xdotool key F1
help=$(client_named "^Player's manual — Orvi 3D$") || fail "F1 opened no help window"
sleep 0.5
client_named '^Orvi 3D$' 1 >/dev/null && fail "a message box came up beside the help window"
eval "$(xdotool getwindowgeometry --shell "$help")"
[ "$WIDTH" -ge 400 ] && [ "$HEIGHT" -ge 400 ] || fail "the help window is ${WIDTH}x$HEIGHT"
import -window root "$home/help.png"
# A page is shown: most of the window is the page's ground, light or dark as the frame's colours
# have it, with its text in the other.
dark=$(convert "$home/help.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" -colorspace Gray \
  -threshold 50% -format '%[fx:int(100*(1-mean))]' info:)
ink=$((dark < 50 ? dark : 100 - dark))
[ "$ink" -ge 1 ] && [ "$ink" -le 30 ] || fail "the help window shows no page ($dark % dark)"
[ -n "${ORVI_SHOTS:-}" ] && cp "$home/help.png" "$ORVI_SHOTS/help-manual.png"

# The first link of the manual is the page about the game.
xdotool windowfocus --sync "$help"
xdotool key Tab Return
client_named '^About Orvi 3D$' >/dev/null || fail "the link did not lead to the page about the game"
[ -n "${ORVI_SHOTS:-}" ] && import -window root "$ORVI_SHOTS/help-game.png"
echo "help: F1 showed the manual in the game's own window, and its link led to the next page"
