#!/usr/bin/env bash
# Configures and builds the project into build/ (set-up first).
#   tools/build.sh                   builds everything: the game, the tools, every test and benchmark
#   tools/build.sh game              builds only the named targets and what they need
#   GAME_SANITIZE=1 tools/build.sh   builds with address + undefined-behaviour sanitizers into build-asan/
#   GAME_TSAN=1 tools/build.sh       builds with the thread sanitizer into build-tsan/
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
dir=build
flags=()
if [ "${GAME_SANITIZE:-0}" = 1 ]; then dir=build-asan; flags+=(-DGAME_SANITIZE=ON -DGAME_BENCH=OFF); fi
if [ "${GAME_TSAN:-0}" = 1 ]; then dir=build-tsan; flags+=(-DGAME_TSAN=ON -DGAME_BENCH=OFF); fi
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$dir" "${targets[@]}"
