#!/usr/bin/env bash
# Builds the game if needed and starts it. Until the game has a window it plays a headless demo.
# Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
install_missing_packages
build_preset release
if [ $# -gt 0 ]; then
  exec build/release/game "$@"
fi
echo "No window yet: the autoplay pilot plays five headless matches of your saved progress."
exec build/release/game --headless --autoplay --matches 5 --fixed-dt 0.02
