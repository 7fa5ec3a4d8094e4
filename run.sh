#!/usr/bin/env bash
# Builds the game if needed and starts it. Without a display it plays a headless demo.
# Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
install_missing_packages
build_preset release
if [ $# -gt 0 ]; then
  exec build/release/game "$@"
fi
echo "No window yet: running the headless game (10 s of game time)."
exec build/release/game --headless --seconds 10
