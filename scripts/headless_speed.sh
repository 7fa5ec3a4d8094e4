#!/usr/bin/env bash
# How many times faster than real time headless autoplay matches run on one core: plays the same
# seeded matches RUNS times with each game binary given, pinned to CORE, the binaries taking turns
# (so a machine whose load changes treats them alike), and prints each binary's min, median and max,
# and each later binary's speed against the first's, run by run.
# The game seconds are the matches' own lengths as the game prints them; the wall time is the
# whole process (start-up included).
#
# Usage: scripts/headless_speed.sh [GAME...]   (default build/release/game)
# Settings (environment): CORE (default 3), RUNS (default 5), LEVEL (20), MATCHES (30), SEED (1),
# CONTENT (a designer data folder passed with --content; default the binary's own).
# Example, an old build against the new one:
#   scripts/headless_speed.sh old/game build/release/game
set -euo pipefail
cd "$(dirname "$0")/.."

CORE=${CORE:-3}
RUNS=${RUNS:-5}
LEVEL=${LEVEL:-20}
MATCHES=${MATCHES:-30}
SEED=${SEED:-1}
CONTENT=${CONTENT:-}
[ $# -gt 0 ] || set -- build/release/game
for game in "$@"; do
  [ -x "$game" ] || { echo "headless_speed: no game binary at $game (build first)" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run: prints "game_seconds wall_seconds summary".
run_one() {
  local game=$1 dir
  dir=$(mktemp -d -p "$work")
  local extra=()
  [ -z "$CONTENT" ] || extra=(--content "$CONTENT")
  local start end out
  start=$(date +%s.%N)
  out=$(taskset -c "$CORE" "$game" "${extra[@]}" --headless --autoplay --level "$LEVEL" --matches "$MATCHES" \
    --seed "$SEED" --data-dir "$dir")
  end=$(date +%s.%N)
  rm -rf "$dir"
  awk -v wall="$(awk -v s="$start" -v e="$end" 'BEGIN { print e - s }')" '
    /^match / { for (i = 2; i <= NF; i++) if ($i == "s") game += $(i - 1) }
    /^summary:/ { sub(/^summary: /, ""); summary = $0 }
    END { printf "%.1f %.3f %s\n", game, wall, summary }' <<<"$out"
}

echo "headless autoplay, level $LEVEL, $MATCHES matches, seed $SEED, core $CORE, $RUNS runs each (load $(cut -d' ' -f1-3 /proc/loadavg))"
for ((run = 1; run <= RUNS; run++)); do
  i=0
  for game in "$@"; do
    run_one "$game" >>"$work/runs.$i"
    i=$((i + 1))
  done
done
i=0
for game in "$@"; do
  awk '{ printf "%.3f %s\n", $1 / $2, $0 }' "$work/runs.$i" | sort -n -k1,1 | awk -v name="$game" '
    { speed[NR] = $1; game = $2; $1 = ""; $2 = ""; $3 = ""; summary = $0; sub(/^ +/, "", summary) }
    END {
      mid = int((NR + 1) / 2)
      printf "%s: %.0fx real time (min %.0f, median %.0f, max %.0f; %.1f game s a run; %s)\n",
             name, speed[mid], speed[1], speed[mid], speed[NR], game, summary
    }'
  i=$((i + 1))
done
# Paired runs: each run against the first binary's run of the same round. A machine whose speed
# drifts between rounds moves both alike, so these ratios hold where the absolute figures move.
i=1
for game in "${@:2}"; do
  paste -d' ' <(cut -d' ' -f1,2 "$work/runs.0") <(cut -d' ' -f1,2 "$work/runs.$i") |
    awk '{ printf "%.3f\n", ($3 / $4) / ($1 / $2) }' |
    sort -n | awk -v name="$game" -v first="$1" '
    { ratio[NR] = $1 }
    END {
      mid = int((NR + 1) / 2)
      printf "%s against %s, paired runs: %.2fx (min %.2f, median %.2f, max %.2f)\n",
             name, first, ratio[mid], ratio[1], ratio[mid], ratio[NR]
    }'
  i=$((i + 1))
done
