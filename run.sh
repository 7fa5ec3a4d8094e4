#!/usr/bin/env bash
# Builds the game if needed and starts it in a window on the main screen of the saved progress.
# Without a display (no DISPLAY or WAYLAND_DISPLAY, or the window cannot be opened) the autoplay
# pilot plays a headless demo through the screens instead. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
install_missing_packages
build_preset release
if [ $# -gt 0 ]; then
  exec build/release/game "$@"
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  status=0
  build/release/game || status=$?
  # 3: no display could be used; anything else is the game's own answer.
  [ "$status" -ne 3 ] && exit "$status"
fi
echo "No display: the autoplay pilot plays five headless matches of your saved progress, screens included."
exec build/release/game --headless --autoplay --matches 5
