#!/usr/bin/env bash
# Fuzzes the annotated JSON reader for a while, starting from the seed corpus of
# stored texts. New inputs go to a scratch corpus that is removed afterwards;
# a crash, leak or time-out leaves its input in the current folder (or in
# $BRELM_FUZZ_ARTIFACTS) and fails the run.
#
#   tools/fuzz/BrelmJsonFuzz.sh <fuzzer binary> [seconds=60] [more libFuzzer options...]
set -euo pipefail
fuzzer=$1
seconds=${2:-60}
shift $(( $# < 2 ? $# : 2 ))
here=$(cd "$(dirname "$0")" && pwd)
artifacts=${BRELM_FUZZ_ARTIFACTS:-$PWD}
mkdir -p "$artifacts"
work=$(mktemp -d "${TMPDIR:-/tmp}/brelm-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -dict="$here/brelm.dict" -artifact_prefix="$artifacts/" -print_final_stats=1 \
    "$@" "$work" "$here/corpus/brelm"
