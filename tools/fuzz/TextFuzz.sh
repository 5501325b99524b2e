#!/usr/bin/env bash
# Fuzzes one of the text-resource readers for a while, starting from its seed
# corpus. New inputs go to a scratch corpus that is removed afterwards; a
# crash, leak or time-out leaves its input in the current folder (or in
# $TEXT_FUZZ_ARTIFACTS) and fails the run.
#
#   tools/fuzz/TextFuzz.sh <fuzzer binary> <seed corpus folder> [seconds=60] [more libFuzzer options...]
set -euo pipefail
fuzzer=$1
seeds=$2
seconds=${3:-60}
shift $(( $# < 3 ? $# : 3 ))
artifacts=${TEXT_FUZZ_ARTIFACTS:-$PWD}
mkdir -p "$artifacts"
work=$(mktemp -d "${TMPDIR:-/tmp}/text-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$fuzzer" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts/" -print_final_stats=1 "$@" "$work" "$seeds"
