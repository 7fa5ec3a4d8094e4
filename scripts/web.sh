#!/usr/bin/env bash
# The browser build's steps shared by run.sh and test.sh (sourced after scripts/deps.sh).
set -euo pipefail

WEB_BROWSER_PACKAGES=(chromium chromium-driver)

# Prints what the browser build and its tests lack on this machine; nothing when all is there.
web_missing() {
  local missing=()
  command -v emcc >/dev/null || missing+=("the WebAssembly compiler (Debian's emscripten)")
  command -v node >/dev/null || missing+=("node")
  command -v chromium >/dev/null || missing+=("chromium")
  command -v chromedriver >/dev/null || missing+=("chromedriver (chromium-driver)")
  local cache=${WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sticker-drop-web}
  local stamp
  for stamp in sdl2 freetype sdl2_mixer sdl2_ttf bullet sqlite; do
    if [ ! -f "$cache/prefix/.built/$stamp" ]; then
      missing+=("the browser's libraries (scripts/web_deps.sh)")
      break
    fi
  done
  [ ${#missing[@]} -eq 0 ] || (IFS=,; echo "${missing[*]}" | sed 's/,/, /g')
}

install_browser_packages() { install_missing_packages "${WEB_BROWSER_PACKAGES[@]}"; }

# Installs the compiler and builds the libraries when missing, then builds the page into build/web/.
build_web() {
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  "$root/scripts/web_deps.sh"
  build_preset web
}
