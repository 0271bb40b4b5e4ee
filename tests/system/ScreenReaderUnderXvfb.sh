#!/usr/bin/env bash
# The real program read through AT-SPI on a virtual display, as a screen reader reads it: a
# session bus of the test's own, the accessibility bus and registry that AT-SPI starts on it, and
# the game with its accessibility switched on as a running screen reader would switch it.
set -euo pipefail
orvi=$1
tool=$2
python=$3
strings=$4
theme=$5
if [ -z "${ORVI_OWN_SESSION_BUS:-}" ]; then
  # The bus ends with the test, and with it the accessibility bus it started.
  exec dbus-run-session -- env ORVI_OWN_SESSION_BUS=1 bash "$0" "$@"
fi
# shellcheck source=../../scripts/virtual-display.sh
source "$(dirname "$0")/../../scripts/virtual-display.sh"
use_temporary_home

past_first_start "$home"
write_saved_game

start_display

start_saved_game QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

status=0
timeout 120 "$python" "$(dirname "$0")/ReadBoardByAtSpi.py" "$pid" "$window" "$strings" "$theme" "$value" ||
  status=$?
if [ "$status" -ne 0 ]; then
  cat "$home/orvi.log"
  exit 1
fi

# The board's accessible cells go with the program, as a logout ends it.
kill -TERM "$pid"
wait "$pid" || status=$?
pid=
if [ "$status" -ne 0 ]; then
  echo "the program ended with status $status"
  cat "$home/orvi.log"
  exit 1
fi
