#!/usr/bin/env bash
# Installs the Debian packages the build needs when any is missing, then configures and builds
# the given preset. Sourced by run.sh and test.sh.
set -euo pipefail

GAME_PACKAGES=(
  g++ cmake ninja-build ccache pkg-config
  nlohmann-json3-dev libsqlite3-dev libfmt-dev libcli11-dev libtweeny-dev libcurl4-openssl-dev
  libbullet-dev libglm-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libepoxy-dev libstb-dev libfreetype-dev
  fonts-noto-color-emoji libgl1-mesa-dri libegl-mesa0 xvfb xauth xdotool sox python3
  libnotify-bin
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
)

# Installs those of the packages given (default: the game's) that are not installed yet.
install_missing_packages() {
  local wanted=("$@")
  [ ${#wanted[@]} -gt 0 ] || wanted=("${GAME_PACKAGES[@]}")
  local missing=()
  for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing Debian packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build_preset() {
  local preset=$1
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  cd "$root"
  if [ ! -f "build/$preset/build.ninja" ]; then
    cmake --preset "$preset" >/dev/null
  fi
  cmake --build --preset "$preset"
}
