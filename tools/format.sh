#!/usr/bin/env bash
# Formats every C++ source of the project with the repository's .clang-format.
#   tools/format.sh           formats the files in place
#   tools/format.sh --check   lists the files that are not formatted, exit 1 if any
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.hpp' '*.h' | grep -v '^tools/fuzz/corpus')
if [ "${1:-}" = "--check" ]; then
  status=0
  for f in "${files[@]}"; do
    if ! clang-format --dry-run -Werror "$f" >/dev/null 2>&1; then echo "$f"; status=1; fi
  done
  exit $status
fi
printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 20 clang-format -i
