#!/usr/bin/env bash
# Starts the game from a build folder.
set -euo pipefail
build=${1:-build}
if [ -x "$build/orvi" ]; then
  exec "$build/orvi"
fi
echo "Everything is built, but the game window is not there yet: $build/orvi does not exist."
