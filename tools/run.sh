#!/usr/bin/env bash
# Sets up, builds and runs the game headless; arguments go to the game (try --help).
# With no arguments: splash, menu, the play button, then the shipped demo
# (resources/Demo/HeroDemo.json) with the trace, ending with the run's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh
if [ $# -eq 0 ]; then
    exec build/app/game --play --frames 20000 --input resources/Demo/HeroDemo.json --trace
fi
exec build/app/game "$@"
