#!/usr/bin/env bash
# The district's bake is written only when its bytes change: a second run over
# a current bake leaves the file untouched (same inode, same time), a changed
# district is written again by a rename, and no temporary file is left behind.
#   bake_writes_only_changes.sh DISTRICT_TOOL RESOURCES_DIR
set -euo pipefail
tool=$1
resources=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/resources/City"
cp "$resources/ProjectSettings.json" "$work/resources/"
cp "$resources/City/District.json" "$work/resources/City/"
bake="$work/resources/NavMeshes/District.bytes"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$tool" --resources "$work/resources" --stamp "$work/stamp" >"$work/first.txt" || fail "the first bake failed"
[ -f "$bake" ] || fail "the first bake wrote no file"
[ -f "$work/stamp" ] || fail "the first bake wrote no stamp"
first=$(stat -c '%i %y' "$bake")

sleep 0.01
"$tool" --resources "$work/resources" --stamp "$work/stamp" >"$work/second.txt" || fail "the second run failed"
grep -q "nothing to write" "$work/second.txt" || fail "a current bake was written again: $(cat "$work/second.txt")"
[ "$(stat -c '%i %y' "$bake")" = "$first" ] || fail "a current bake's file changed"

# Another district: a new file takes the old one's place by a rename.
sed -i 's/"seed": *\([0-9]*\)/"seed": 7\1/' "$work/resources/City/District.json"
"$tool" --resources "$work/resources" --stamp "$work/stamp" >"$work/third.txt" || fail "the changed bake failed"
grep -q "wrote" "$work/third.txt" || fail "a changed district was not written: $(cat "$work/third.txt")"
[ "$(stat -c '%i' "$bake")" != "${first%% *}" ] || fail "the changed bake was written in place, not renamed over"
leftovers=$(find "$work/resources/NavMeshes" -type f ! -name District.bytes)
[ -z "$leftovers" ] || fail "temporary files were left: $leftovers"
echo "the bake is written only when it changes, by a rename"
