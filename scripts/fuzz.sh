#!/usr/bin/env bash
# Runs each libFuzzer target of a fuzz build for a while (FUZZ_SECONDS, default 60), starting
# from what earlier runs found and from the first inputs the build made for it, if any.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
for f in "$build"/tests/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "$build/tests/fuzz/seeds/$name" ] && seeds=("$build/tests/fuzz/seeds/$name")
  echo "== $name for ${seconds}s"
  "$f" -max_total_time="$seconds" -print_final_stats=1 "$corpus" "${seeds[@]}"
done
