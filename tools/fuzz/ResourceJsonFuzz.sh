#!/usr/bin/env bash
# Builds the resource JSON fuzz target with clang (libFuzzer, address and
# undefined-behaviour sanitizers) into BUILD_DIR and runs it for SECONDS on
# the seed corpus (0: build only). Fails when the fuzzer finds a crash, a leak
# or a broken check; the input that did it is left in BUILD_DIR/resource-json-artifacts.
#   tools/fuzz/ResourceJsonFuzz.sh [BUILD_DIR] [SECONDS]    (CLANGXX picks the compiler)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-$root/build/fuzz}"
seconds="${2:-60}"
mkdir -p "$out/resource-json-corpus" "$out/resource-json-artifacts"
cxx="${CLANGXX:-clang++}"
launcher=""
if command -v ccache >/dev/null; then launcher="ccache"; fi
flags=(-std=c++20 -g -O1 -ffp-contract=off -fno-fast-math -Wall -Wextra -Werror
       -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$root")
# The loading path only: the engine's log, objects, JSON, field mapper,
# sandboxed paths and resources, and the JSON tool.
sources=(
  engine/core/Log.cpp engine/core/Object.cpp
  engine/io/Json.cpp engine/io/JsonFields.cpp engine/io/SandboxPath.cpp engine/io/Resources.cpp
  foundation/profile/JsonTool.cpp
  tools/fuzz/ResourceJsonFuzz.cpp
)
objects=()
for s in "${sources[@]}"; do
  o="$out/obj/${s%.cpp}.o"
  mkdir -p "$(dirname "$o")"
  if [ ! -f "$o" ] || [ "$root/$s" -nt "$o" ] || [ -n "$(find "$root/engine" "$root/foundation" "$root/world" -name '*.hpp' -newer "$o" -print -quit)" ]; then
    $launcher "$cxx" "${flags[@]/-fsanitize=fuzzer,/-fsanitize=fuzzer-no-link,}" -c "$root/$s" -o "$o" &
  fi
  objects+=("$o")
done
wait
"$cxx" "${flags[@]}" "${objects[@]}" -lfmt -o "$out/resource_json_fuzz"
if [ "$seconds" = 0 ]; then exit 0; fi
# New inputs the run finds go to the build folder; the seeds stay as they are.
export RESOURCE_JSON_FUZZ_DIR="$out/resource-files"
# Two workers at once, as a longer local run would use: each keeps to its own files.
exec "$out/resource_json_fuzz" -fork=2 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$out/resource-json-artifacts/" -print_final_stats=1 \
  "$out/resource-json-corpus" "$root/tools/fuzz/corpus/resource-json"
