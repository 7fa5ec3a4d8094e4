#!/usr/bin/env bash
# Installs what is missing, builds from scratch when needed and runs every test: first the
# optimised build, then the same tests under the address and undefined-behaviour sanitisers.
# Each step's time is printed as `test.sh: STEP N s` (scripts/time_test_run.sh collects them).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh

step() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  echo "test.sh: $name $((SECONDS - start)) s"
}

install_missing_packages
step "release build" build_preset release
step "release tests" ctest --preset release -j "$(nproc)"
step "sanitize build" build_preset sanitize
step "sanitize tests" ctest --preset sanitize -j "$(nproc)"
