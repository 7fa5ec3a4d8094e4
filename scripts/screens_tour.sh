#!/usr/bin/env bash
# Plays every end-to-end script (tests/e2e/scripts) in a window on the offscreen video driver, so
# each script's `screenshot` lines write pictures of the screens it reaches, and collects them in
# one folder to look at. A script's NAME.record.json is stored as the saved record first.
#
# Settings (environment): OUT (default a new temporary folder), GAME (the binary),
# SIZE (window size, default 540x960). Example: OUT=shots scripts/screens_tour.sh
set -euo pipefail
cd "$(dirname "$0")/.."

GAME=$(realpath "${GAME:-build/release/game}")
OUT=${OUT:-$(mktemp -d)}
SIZE=${SIZE:-540x960}
mkdir -p "$OUT"
OUT=$(realpath "$OUT")
scripts=$(realpath tests/e2e/scripts)

for script in "$scripts"/*.txt; do
  name=$(basename "$script" .txt)
  case "$name" in *.then) continue ;; esac
  folder=$(mktemp -d)
  if [ -f "$scripts/$name.record.json" ]; then
    python3 - "$folder/prefs.sqlite3" "$scripts/$name.record.json" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)")
db.execute("INSERT INTO prefs(key, value) VALUES('GameData', ?)", (open(sys.argv[2]).read(),))
db.commit()
PY
  fi
  for part in "$name" "$name.then"; do
    [ -f "$scripts/$part.txt" ] || continue
    if (cd "$OUT" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
        "$GAME" --seed 1 --fixed-dt 0.0166667 --window-size "$SIZE" --data-dir "$folder" --script "$scripts/$part.txt" \
        >/dev/null 2>"$OUT/$part.log"); then
      echo "$part: passed"
    else
      echo "$part: FAILED (see $OUT/$part.log)"
    fi
  done
  rm -rf "$folder"
done
echo "screenshots in $OUT:"
ls "$OUT"/*.png 2>/dev/null || true
