#!/usr/bin/env bash
# Sets up, builds and runs the game headless; arguments go to the game (try --help).
# With no arguments: splash, menu, the play button, then the shipped demo
# (resources/Demo/HeroDemo.json) with the trace, ending with the run's summary.
# The game runs in the caller's folder (it finds its resources from its own
# place), so the files named on its command line are the caller's.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# The game and what it needs (the district's bake), no test or benchmark.
"$root/tools/build.sh" game
if [ $# -eq 0 ]; then
    exec "$root/build/app/game" --play --frames 20000 --input "$root/resources/Demo/HeroDemo.json" --trace
fi
exec "$root/build/app/game" "$@"
