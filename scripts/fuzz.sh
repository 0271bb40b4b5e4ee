#!/usr/bin/env bash
# Runs each libFuzzer target of a fuzz build for a while (FUZZ_SECONDS, default 60).
set -euo pipefail
build=${1:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
for f in "$build"/tests/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  corpus="$build/corpus/$(basename "$f")"
  mkdir -p "$corpus"
  echo "== $(basename "$f") for ${seconds}s"
  "$f" -max_total_time="$seconds" -print_final_stats=1 "$corpus"
done
