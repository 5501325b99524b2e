#!/usr/bin/env bash
# Sets up, builds and runs the game headless; arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh
exec build/app/game "$@"
