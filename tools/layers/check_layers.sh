#!/usr/bin/env bash
# Holds every #include between code folders against tools/layers/allowed.txt:
# a folder may include the folders before it in the order given there, and a
# folder after it only through an edge (folder -> header) listed there with
# its reason. Also checks that each folder's CMakeLists.txt declares (DEPS)
# every folder it includes. A folder's tests/ count as the folder.
# Exits 1 on a new edge or an undeclared dependency; notes unused entries.
set -euo pipefail
cd "$(dirname "$0")/../.."

deps=$(mktemp)
includes=$(mktemp)
trap 'rm -f "$deps" "$includes"' EXIT

# "folder dep dep ..." from each game_folder(...) call.
for cmake in */CMakeLists.txt; do
  tr '\n' ' ' < "$cmake" | grep -oE 'game_folder\([^)]*\)' | sed -E 's/game_folder\(//; s/\)//; s/(PRIVATE_)?DEPS//g' >> "$deps" || true
done
git ls-files '*.cpp' '*.hpp' | xargs grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' \
  | sed -E 's/:[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/ \1/' > "$includes"

awk -v rules=tools/layers/allowed.txt -v depsfile="$deps" '
BEGIN {
  while ((getline line < rules) > 0) {
    if (line ~ /^order:/) {
      sub(/^order:[ \t]*/, "", line); n = split(line, names, /[ \t]+/)
      for (i = 1; i <= n; i++) rank[names[i]] = i
    } else if (line ~ /^[a-z_]+ -> [a-z_]+\/[^ ]+ *:/) {
      split(line, parts, / *: */); edge = parts[1]; sub(/ +$/, "", edge)
      listed[edge] = 1
    }
  }
  while ((getline line < depsfile) > 0) {
    n = split(line, w, /[ \t]+/); k = 0
    for (i = 1; i <= n; i++) {
      if (w[i] == "") continue
      if (k == 0) { folder = w[i]; k = 1; hasdeps[folder] = 1; continue }
      if (w[i] == "${GAME_LIBRARIES}") { all[folder] = 1; continue }
      declared[folder " " w[i]] = 1
    }
  }
  status = 0
}
{
  file = $1; header = $2
  split(file, f, "/"); from = f[1]
  split(header, h, "/"); to = h[1]
  if (from == to || !(from in rank) || !(to in rank)) next
  if ((from in hasdeps) && !((from " " to) in declared) && !(from in all) && !((from " " to) in reported)) {
    reported[from " " to] = 1
    printf "undeclared dependency: %s includes %s (first: %s); add %s to DEPS in %s/CMakeLists.txt\n", from, to, file, to, from
    status = 1
  }
  if (rank[to] < rank[from]) next
  edge = from " -> " header
  if (edge in listed) { used[edge] = 1; next }
  printf "new edge: %s includes %s; %s comes after %s (list \"%s\" with a reason in tools/layers/allowed.txt)\n", file, header, to, from, edge
  status = 1
}
END {
  for (edge in listed) if (!(edge in used)) printf "note: listed edge no longer used: %s\n", edge
  if (status == 0) print "every include between folders follows the layers"
  exit status
}' "$includes"
