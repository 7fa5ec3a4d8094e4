#!/usr/bin/env bash
# Installs what is missing, builds from scratch when needed and runs every test: first the
# optimised build, then the same tests under the address and undefined-behaviour sanitisers, then
# the browser build's tests, after installing and building what they need (about 5 minutes of
# libraries once on two cores, then the game's browser build); GAME_WEB_TESTS=0 leaves them out.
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

source scripts/web.sh
if [ "${GAME_WEB_TESTS:-1}" = 0 ]; then
  echo "Leaving out the browser build's tests (GAME_WEB_TESTS=0)."
  exit 0
fi
# A setup of the browser build's tools that cannot finish (no source archive reachable, say) skips
# these tests with one line instead of failing the run.
if ! (install_browser_packages && scripts/web_deps.sh); then
  echo "Skipping the browser build's tests: its setup did not finish (see above)."
  exit 0
fi
missing=$(web_missing)
if [ -n "$missing" ]; then
  echo "Skipping the browser build's tests: missing $missing."
  exit 0
fi
step "browser build" build_web
step "browser tests" tests/web/node_autoplay_test.sh build/web
step "browser page tests" python3 tests/web/browser_test.py build/web
