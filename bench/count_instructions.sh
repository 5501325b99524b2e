#!/bin/sh
# Instructions per measured call of benchmarks that mark their measured work
# with a function whose name holds "measured" (the frame, physics step and
# path query benchmarks):
# each benchmark runs alone under callgrind, collecting only inside those
# functions, and the collected instructions are divided by their calls.
# Instruction counts do not depend on how busy the machine is.
#
#   bench/count_instructions.sh [build/bench/engine_bench] [benchmark regex]
set -eu
bench=${1:-build/bench/engine_bench}
filter=${2:-BM_PhysicsStep}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for name in $("$bench" --benchmark_list_tests=true --benchmark_filter="$filter"); do
    valgrind --tool=callgrind --toggle-collect='*measured*' --callgrind-out-file="$out/cg" \
        "$bench" --benchmark_filter="^${name}\$" --benchmark_min_time=0.5 >/dev/null 2>&1
    # The benchmark library runs the function more than once while it sizes
    # the run, so the calls are read from the profile, not from its report.
    calls=$(callgrind_annotate --tree=caller --inclusive=yes "$out/cg" 2>/dev/null |
        awk '/^ *[0-9,]+ .*< / { n = $0; sub(/.*\(/, "", n); sub(/x\).*/, "", n); gsub(",", "", n); last = n }
             /\*  .*measured/ { print last; exit }')
    total=$(callgrind_annotate "$out/cg" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')
    echo "$name: $((total / calls)) instructions per call ($calls calls)"
done
