#!/usr/bin/env bash
# The soak: plays the whole game headless with the autoplay (screens and matches) for SECONDS of
# game time and watches the process's resident memory from outside (/proc/PID/status, VmRSS).
# Prints one row per level reached: matches played at it and the resident memory when its last
# match ended; then the peak, and the growth from the end of the first level to the end of the
# run. Exit status: the game's, or 1 when the screen pilot reported a panel it was stuck on.
#
# Settings (environment): SECONDS_OF_PLAY (default 3600), SEED (default 1), SAMPLE (seconds
# between memory samples, default 0.05), GAME (the binary). Example:
#   SECONDS_OF_PLAY=600 scripts/soak.sh
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_OF_PLAY=${SECONDS_OF_PLAY:-3600}
SEED=${SEED:-1}
SAMPLE=${SAMPLE:-0.05}
GAME=${GAME:-build/release/game}

[ -x "$GAME" ] || { echo "soak: no game binary at $GAME (build first)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || true; }

started=$(date +%s.%N)
"$GAME" --headless --autoplay --seconds "$SECONDS_OF_PLAY" --seed "$SEED" --data-dir "$work/data" \
  >"$work/out.txt" 2>"$work/err.txt" &
pid=$!

# Samples: "matches_seen rss_kb" once per SAMPLE while the game runs.
peak=0
seen=0
: >"$work/levels.txt"  # "level rss_kb" per match, in order
while kill -0 "$pid" 2>/dev/null; do
  rss=$(rss_kb "$pid")
  [ -n "$rss" ] && [ "$rss" -gt "$peak" ] && peak=$rss
  lines=$(grep -c '^match ' "$work/out.txt" || true)
  while [ "$seen" -lt "$lines" ]; do
    seen=$((seen + 1))
    level=$(grep '^match ' "$work/out.txt" | sed -n "${seen}p" | sed -E 's/.*: level ([0-9]+),.*/\1/')
    echo "$level ${rss:-0}" >>"$work/levels.txt"
  done
  sleep "$SAMPLE"
done
status=0
wait "$pid" || status=$?
finished=$(date +%s.%N)

echo "soak: $SECONDS_OF_PLAY s of game time in $(awk -v a="$started" -v b="$finished" 'BEGIN { printf "%.0f", b - a }') s, seed $SEED, exit status $status"
grep '^summary:' "$work/out.txt" || echo "soak: no match was played"
echo "level  matches  rss_mb_at_end"
awk '{ n[$1]++; last[$1] = $2; if (!($1 in order)) { order[$1] = ++k; lv[k] = $1 } }
     END { for (i = 1; i <= k; i++) printf "%5d  %7d  %13.1f\n", lv[i], n[lv[i]], last[lv[i]] / 1024 }' "$work/levels.txt"
awk -v peak="$peak" 'NR == 1 { first = $2 } { end = $2 }
     END { if (NR) printf "peak %.1f MB; end of the first level %.1f MB, of the run %.1f MB: growth %.1f MB over %d matches\n",
                          peak / 1024, first / 1024, end / 1024, (end - first) / 1024, NR }' "$work/levels.txt"
if grep -q 'autoplay: nothing to press' "$work/err.txt"; then
  grep 'autoplay: nothing to press' "$work/err.txt" | head -5
  status=1
fi
if [ -s "$work/err.txt" ]; then
  echo "soak: the game wrote to standard error:"
  head -20 "$work/err.txt"
fi
exit "$status"
