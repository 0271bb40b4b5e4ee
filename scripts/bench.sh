#!/usr/bin/env bash
# Runs every benchmark of a benchmark build and prints its figures.
set -euo pipefail
build=${1:-build-bench}
found=0
# The view's figures include the way to an X server: they run on a virtual display.
# shellcheck source=virtual-display.sh
source "$(dirname "$0")/virtual-display.sh"
use_temporary_home
start_display 4000x2400
for b in "$build"/bench/*/bench_*; do
  [ -x "$b" ] || continue
  found=1
  echo "== $(basename "$b")"
  HOME=$home XDG_CONFIG_HOME=$home/.config "$b"
done
kill "$xvfb" 2>/dev/null || true
xvfb=
[ $found = 1 ] || echo "no benchmarks built in $build"
if [ -x "$build/orvi" ]; then
  echo "== the whole program, idle"
  bash "$(dirname "$0")/idle-figures.sh" "$build/orvi"
  echo "== the whole program, starting with a large settings file"
  bash "$(dirname "$0")/startup-figure.sh" "$build/orvi"
  echo "== the whole program beside its peers: idle, clicks, a bouncing marble and moves"
  for size in "1080 900" "3840 2160"; do
    # shellcheck disable=SC2086
    bash "$(dirname "$0")/cpu-figures.sh" "$build/orvi" "$build/orvi_save_tool" $size
  done
fi
