#!/usr/bin/env bash
# Measures the cold start: RUNS window runs on the offscreen video driver (no display needed),
# one after another on a fresh data folder each, and prints every run's time from the process's
# start to the first frame after the loading screen has gone (the main screen answers presses),
# then the median and the slowest, and the machine's load average (other work skews the figures).
#
# Settings (environment): RUNS (default 10), GAME (the binary). Example: RUNS=20 scripts/cold_start.sh
set -euo pipefail
cd "$(dirname "$0")/.."

RUNS=${RUNS:-10}
GAME=${GAME:-build/release/game}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

times=()
for run in $(seq 1 "$RUNS"); do
  line=$(SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    "$GAME" --seconds 0.5 --stats --data-dir "$folder/$run" | grep '^cold start:')
  ms=$(echo "$line" | awk '{print $3}')
  echo "run $run: $ms ms"
  times+=("$ms")
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
median=$(echo "$sorted" | awk -v n="$RUNS" 'NR == int((n + 1) / 2) {print}')
slowest=$(echo "$sorted" | tail -1)
echo "cold start over $RUNS runs: median $median ms, slowest $slowest ms"
if [ -r /proc/loadavg ]; then echo "load average (1, 5, 15 min): $(cut -d' ' -f1-3 /proc/loadavg)"; fi
