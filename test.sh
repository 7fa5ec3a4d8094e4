#!/usr/bin/env bash
# Installs what is missing, builds from scratch when needed and runs every test: first the
# optimised build, then the same tests under the address and undefined-behaviour sanitisers.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
install_missing_packages
build_preset release
ctest --preset release -j "$(nproc)"
build_preset sanitize
ctest --preset sanitize -j "$(nproc)"
