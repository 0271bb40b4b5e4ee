#!/usr/bin/env bash
# Runs a test program on a virtual display of its own.
#   UnderXvfb.sh [XVFB-OPTION...] -- PROGRAM [ARGUMENT...]
set -euo pipefail
options=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  options+=("$1")
  shift
done
shift
# shellcheck source=../../../scripts/virtual-display.sh
source "$(dirname "$0")/../../../scripts/virtual-display.sh"
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true' EXIT
start_display 1280x1024 "${options[@]}"
"$@"
