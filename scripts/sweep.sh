#!/usr/bin/env bash
# Plays autoplay matches over levels, seeds and frame rates in parallel headless processes and
# prints one table row per level and frame rate: matches, victories, defeats, timeouts, win rate,
# and bot stand-ups that began below the arena (hip lower than BELOW_ARENA_Y, read from the trace).
#
# Settings (environment): LEVELS, SEEDS, FPS (frame rates; each runs at --fixed-dt 1/fps),
# MATCHES (per run), JOBS (parallel processes), BELOW_ARENA_Y (default -1: a unit under the
# tile tops), GAME (the binary). Example:
#   LEVELS="1 20" SEEDS="$(seq 1 3)" FPS="60" scripts/sweep.sh
set -euo pipefail
cd "$(dirname "$0")/.."

LEVELS=${LEVELS:-"1 5 10 15 20 24"}
SEEDS=${SEEDS:-"$(seq 1 10)"}
FPS=${FPS:-"30 60 144"}
MATCHES=${MATCHES:-30}
JOBS=${JOBS:-8}
BELOW_ARENA_Y=${BELOW_ARENA_Y:--1}
GAME=${GAME:-build/release/game}

[ -x "$GAME" ] || { echo "sweep: no game binary at $GAME (build first)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run: prints "level fps seed victories defeats timeouts standups_below standups_all".
run_one() {
  local level=$1 fps=$2 seed=$3
  local dir
  dir=$(mktemp -d -p "$work")
  local dt
  dt=$(awk -v f="$fps" 'BEGIN { printf "%.10f", 1.0 / f }')
  local summary
  summary=$("$GAME" --headless --autoplay --level "$level" --matches "$MATCHES" --seed "$seed" \
    --fixed-dt "$dt" --data-dir "$dir/data" --trace "$dir/trace.jsonl" | grep '^summary:')
  local v d t
  v=$(sed -E 's/.* ([0-9]+) victories.*/\1/' <<<"$summary")
  d=$(sed -E 's/.* ([0-9]+) defeats.*/\1/' <<<"$summary")
  t=$(sed -E 's/.* ([0-9]+) timeouts.*/\1/' <<<"$summary")
  local standups
  standups=$(awk -v limit="$BELOW_ARENA_Y" '
    /"event":"bot_stand_up"/ {
      all++
      if (match($0, /"hip_y":-?[0-9.eE+-]+/)) {
        y = substr($0, RSTART + 8, RLENGTH - 8) + 0
        if (y < limit) below++
      }
    }
    END { printf "%d %d", below, all }' "$dir/trace.jsonl")
  echo "$level $fps $seed $v $d $t $standups"
  rm -rf "$dir"
}
export -f run_one
export work GAME MATCHES BELOW_ARENA_Y

start=$(date +%s)
for level in $LEVELS; do
  for fps in $FPS; do
    for seed in $SEEDS; do echo "$level $fps $seed"; done
  done
done | xargs -P "$JOBS" -n 3 bash -c 'run_one "$@"' _ >"$work/rows"
elapsed=$(( $(date +%s) - start ))

echo "| level | fps | matches | victories | defeats | timeouts | win rate | stand-ups below arena | stand-ups |"
echo "|---|---|---|---|---|---|---|---|---|"
sort -n -k1,1 -k2,2 "$work/rows" | awk -v per="$MATCHES" '
  { key = $1 " " $2; if (!(key in m)) order[n++] = key
    m[key] += per; v[key] += $4; d[key] += $5; t[key] += $6; b[key] += $7; s[key] += $8 }
  END { for (i = 0; i < n; i++) { k = order[i]; split(k, p, " ")
          printf "| %s | %s | %d | %d | %d | %d | %.1f %% | %d | %d |\n", p[1], p[2], m[k], v[k], d[k], t[k],
                 100.0 * v[k] / m[k], b[k], s[k] } }'
echo "elapsed: ${elapsed} s, ${JOBS} processes"
