#!/usr/bin/env bash
# Measures two builds of the game against each other: the figures of cpu-figures.sh for both,
# taken at the same time, each build with its display server and frame counter on cores of its
# own, and then once more with the cores swapped. On a machine whose speed wanders from minute to
# minute, two builds measured one after the other differ by more than most changes do; measured
# side by side they meet the same wandering, and the swap evens out what the cores themselves
# differ by. Prints each figure of both builds (the mean of the two runs) and their ratio.
#   scripts/compare-builds.sh BUILD_BEFORE BUILD_AFTER [WIDTH HEIGHT]
# Each build is a build folder holding orvi and orvi_save_tool. FIGURE_SECONDS and FIGURE_ROUNDS
# are passed on; the peers and Wayland are left out.
set -euo pipefail
before=$(realpath "${1:?the build before}")
after=$(realpath "${2:?the build after}")
size=("${3:-1080}" "${4:-900}")
here=$(dirname "$0")
cores=$(nproc)
if [ "$cores" -lt 8 ]; then
  echo "compare-builds: needs 8 cores or more, to give each build three of its own" >&2
  exit 1
fi
first="$((cores - 1)) $((cores - 2)) $((cores - 3))"
second="$((cores - 4)) $((cores - 5)) $((cores - 6))"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# One build's figures on the cores given, into a file of its own.
figures() { # build, cores, file
  FIGURE_PEERS=0 FIGURE_WAYLAND=0 FIGURE_CORES="$2" \
    bash "$here/cpu-figures.sh" "$1/orvi" "$1/orvi_save_tool" "${size[@]}" >"$3" 2>&1
}

for run in 1 2; do
  [ "$run" = 1 ] && a=$first b=$second || a=$second b=$first
  figures "$before" "$a" "$out/before-$run" &
  waiting=$!
  figures "$after" "$b" "$out/after-$run"
  wait "$waiting"
done

echo "${size[0]} x ${size[1]}: $before beside $after, two runs with the cores swapped"
echo
echo "| | before | after | after / before |"
echo "|---|---|---|---|"
# The rows of Orvi's figures on X: "| label | value unit | — ...".
awk -F'|' '
  FNR == 1 { build = FILENAME ~ /\/before-/ ? "before" : "after" }
  /^\| [a-z]/ && $3 ~ /[0-9]/ {
    label = $2; gsub(/^ +| +$/, "", label)
    value = $3; gsub(/^ +| +$/, "", value)
    unit = value; sub(/^[0-9.]+ */, "", unit)
    sub(/ .*/, "", value)
    if (!(label in units)) { order[++n] = label; units[label] = unit }
    sum[build, label] += value; count[build, label]++
  }
  END {
    for (i = 1; i <= n; i++) {
      l = order[i]; u = units[l] == "" ? "" : " " units[l]
      if (!count["before", l] || !count["after", l]) continue
      b = sum["before", l] / count["before", l]; a = sum["after", l] / count["after", l]
      ratio = b == 0 ? (a == 0 ? "level" : "—") : sprintf("%.2f", a / b)
      f = units[l] == "%" ? "%.3f" : units[l] == "" ? "%.1f" : "%.0f"
      printf "| %s | " f "%s | " f "%s | %s |\n", l, b, u, a, u, ratio
    }
  }' "$out"/before-1 "$out"/before-2 "$out"/after-1 "$out"/after-2
