#!/usr/bin/env bash
# The browser build's game under node: one headless autoplay match of level 1 ends and is counted.
# Usage: node_autoplay_test.sh BUILD_DIR
set -euo pipefail
out=$(cd "$1" && node game.js --headless --autoplay --matches 1 --seed 1 2>&1) || {
  echo "the game under node failed:"; echo "$out"; exit 1
}
echo "$out"
grep -q '^summary: 1 matches' <<<"$out" || { echo "no summary of one match"; exit 1; }
