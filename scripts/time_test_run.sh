#!/usr/bin/env bash
# Times `./test.sh` the way a fresh checkout on a small machine meets it: a clone of the current
# commit in a temporary folder, pinned to two cores, without the compiler cache. Prints each
# step's time, the total, and the machine's load average before and after (other work on the
# machine slows the figures; pin to cores nothing else uses).
#
# Settings (environment): CORES (default 0,1), KEEP=1 keeps the clone. Committed work only: the
# clone does not see changes that are not committed.
# Example: CORES=4,5 scripts/time_test_run.sh
set -euo pipefail
cd "$(dirname "$0")/.."

CORES=${CORES:-0,1}
folder=$(mktemp -d)
[ "${KEEP:-0}" = 1 ] || trap 'rm -rf "$folder"' EXIT
git clone -q --no-hardlinks . "$folder/clone"
log="$folder/test.log"

load() { [ -r /proc/loadavg ] && cut -d' ' -f1-3 /proc/loadavg || echo "?"; }
echo "clone of $(git rev-parse --short HEAD) in $folder, cores $CORES, load before: $(load)"
start=$SECONDS
status=0
CCACHE_DISABLE=1 taskset -c "$CORES" "$folder/clone/test.sh" > "$log" 2>&1 || status=$?
total=$((SECONDS - start))
grep '^test.sh: ' "$log" || true
echo "test.sh: total $total s (status $status), load after: $(load)"
# Processor time of everything it ran (user, system): steadier than the wall time on a busy machine.
times > "$folder/times"
echo "processor time (user, system): $(tail -1 "$folder/times")"
if [ "$status" -ne 0 ]; then
  echo "test.sh failed; the end of its output:"
  tail -40 "$log"
fi
exit "$status"
