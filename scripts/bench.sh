#!/usr/bin/env bash
# Runs every benchmark of a benchmark build and prints its figures.
set -euo pipefail
build=${1:-build-bench}
found=0
for b in "$build"/bench/*/bench_*; do
  [ -x "$b" ] || continue
  found=1
  echo "== $(basename "$b")"
  "$b"
done
[ $found = 1 ] || echo "no benchmarks built in $build"
if [ -x "$build/orvi" ]; then
  echo "== the whole program, idle"
  bash "$(dirname "$0")/idle-figures.sh" "$build/orvi"
  echo "== the whole program, starting with a large settings file"
  bash "$(dirname "$0")/startup-figure.sh" "$build/orvi"
fi
