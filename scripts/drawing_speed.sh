#!/usr/bin/env bash
# Drawing figures on two cores with the software renderer (LP_NUM_THREADS=2, pinned to CORES):
#   scripts/drawing_speed.sh window [GAME...]        the game window at 540x960 playing level 20 with
#                                                   the autoplay: each run's work mean and 99th percentile
#   scripts/drawing_speed.sh bench [RENDER_BENCH...] render_bench: its 540x960 work mean and 99th percentile
# Each binary runs RUNS times, the binaries taking turns (so a machine whose load changes treats
# them alike); each binary's min, median and max are printed. A binary may be given as
# BINARY:FOLDER to run it with that designer data folder (an older build with its own data).
# Settings (environment): CORES (default 0,1), RUNS (default 5), LEVEL (20), SECONDS_OF_PLAY (20), SEED (1).
# Example, an old build against the new one:
#   scripts/drawing_speed.sh window old/game:old/data build/release/game
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-}
case "$mode" in
  window) default=build/release/game ;;
  bench) default=build/release/render_bench ;;
  *) echo "usage: scripts/drawing_speed.sh window|bench [BINARY[:DATA]...]" >&2; exit 2 ;;
esac
shift
CORES=${CORES:-0,1}
RUNS=${RUNS:-5}
LEVEL=${LEVEL:-20}
SECONDS_OF_PLAY=${SECONDS_OF_PLAY:-20}
SEED=${SEED:-1}
[ $# -gt 0 ] || set -- "$default"
for entry in "$@"; do
  [ -x "${entry%%:*}" ] || { echo "drawing_speed: no binary at ${entry%%:*} (build first)" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run: prints "work_mean work_p99".
run_one() {
  local binary=${1%%:*} data="" out dir
  [ "$1" = "$binary" ] || data=${1#*:}
  if [ "$mode" = window ]; then
    dir=$(mktemp -d -p "$work")
    local extra=()
    [ -z "$data" ] || extra=(--content "$data")
    out=$(LP_NUM_THREADS=2 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy taskset -c "$CORES" "$binary" "${extra[@]}" \
      --window-size 540x960 --play --autoplay --level "$LEVEL" --seconds "$SECONDS_OF_PLAY" --seed "$SEED" --stats \
      --data-dir "$dir" 2>/dev/null)
    rm -rf "$dir"
    awk '/^stats:/ { for (i = 2; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] } print v["work_ms"], v["work_p99_ms"] }' <<<"$out"
  else
    out=$(LP_NUM_THREADS=2 taskset -c "$CORES" "$binary" $data)
    awk '/^540x960:/ { print $4, $6 }' <<<"$out" | tr -d ,
  fi
}

echo "drawing ($mode), 540x960, LP_NUM_THREADS=2 on cores $CORES, $RUNS runs each (load $(cut -d' ' -f1-3 /proc/loadavg))"
for ((run = 1; run <= RUNS; run++)); do
  i=0
  for entry in "$@"; do
    run_one "$entry" >>"$work/runs.$i"
    i=$((i + 1))
  done
done
echo "(load at the end $(cut -d' ' -f1-3 /proc/loadavg))"
i=0
for entry in "$@"; do
  awk -v name="$entry" '
    { mean[NR] = $1; p99[NR] = $2 }
    function sorted(a, n,   i, j, t) { for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t } }
    END {
      sorted(mean, NR); sorted(p99, NR); mid = int((NR + 1) / 2)
      printf "%s: work p99 %.2f ms (min %.2f, median %.2f, max %.2f), mean %.2f ms (min %.2f, median %.2f, max %.2f)\n",
             name, p99[mid], p99[1], p99[mid], p99[NR], mean[mid], mean[1], mean[mid], mean[NR]
    }' "$work/runs.$i"
  i=$((i + 1))
done
