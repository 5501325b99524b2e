#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh
dir=build
if [ "${GAME_SANITIZE:-0}" = 1 ]; then dir=build-asan; fi
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
