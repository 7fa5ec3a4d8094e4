#!/usr/bin/env bash
# Builds the game if needed and starts it in a window on the main screen of the saved progress.
# Without a display (no DISPLAY or WAYLAND_DISPLAY, or the window cannot be opened) the autoplay
# pilot plays a headless demo through the screens instead. Extra arguments go to the game.
# `./run.sh --web [--port N]` builds the browser version instead and serves it on this machine.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
install_missing_packages
if [ "${1:-}" = "--web" ]; then
  source scripts/web.sh
  shift
  port=8080
  while [ $# -gt 0 ]; do
    case $1 in
      --port) port=${2:-}; shift $(($# > 1 ? 2 : 1)) ;;
      *) echo "usage: ./run.sh --web [--port N]" >&2; exit 2 ;;
    esac
  done
  if ! [[ $port =~ ^[0-9]{1,5}$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
    echo "run.sh: --port must be a number from 1 to 65535" >&2
    exit 2
  fi
  build_web
  echo "serving at http://127.0.0.1:$port/"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
fi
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
