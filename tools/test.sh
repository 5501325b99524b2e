#!/usr/bin/env bash
# Sets up, builds and runs every test: once in the normal build, then again
# with the address and undefined-behaviour sanitizers; the services' tests,
# whose ad callbacks arrive from other threads, also run under the thread
# sanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
GAME_SANITIZE=1 tools/build.sh
ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
GAME_TSAN=1 tools/build.sh services_tests
TSAN_OPTIONS="halt_on_error=1" build-tsan/services/services_tests
