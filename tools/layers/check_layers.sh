#!/usr/bin/env bash
# Holds every #include between code folders to the layers of the code:
#   engine/       includes no game folder
#   foundation/   includes engine/ only
#   the subsystems (player/ camera/ weapons/ city/ vehicles/ economy/ world/
#                 quests/ ui/ services/ minigames/) are peers: each includes
#                 engine/, foundation/ and the other subsystems
#   content/      includes everything above, never app/
#   app/          includes content/ and everything below it
# No folder includes bench/ or tools/; those two may include everything and
# are not checked. A folder's tests/ count as the folder.
#
# Also checks each folder's CMakeLists.txt: it declares (DEPS) every folder it
# includes, for its tests link exactly the declared folders, and it declares
# no folder that its layer may not include. A folder with a game_folder(...)
# that no layer names fails too, so that a new folder is placed on purpose.
#
# Usage: check_layers.sh [ROOT]   (ROOT: the source tree, by default this
# repository). Exits 1 on any of these faults, with one line for each.
set -euo pipefail
root=${1:-"$(dirname "$0")/../.."}
cd "$root"

# The rank of each folder's layer. A folder may include a folder of its own
# rank or a lower one. bench/ and tools/ stand above all, so nothing below
# them may include them.
layers='
engine 1
foundation 2
player 3
camera 3
weapons 3
city 3
vehicles 3
economy 3
world 3
quests 3
ui 3
services 3
minigames 3
content 4
app 5
bench 6
tools 6
'

deps=$(mktemp)
includes=$(mktemp)
trap 'rm -f "$deps" "$includes"' EXIT

# "folder dep dep ..." from each game_folder(...) call.
for cmake in */CMakeLists.txt; do
  [ -f "$cmake" ] || continue
  tr '\n' ' ' < "$cmake" | grep -oE 'game_folder\([^)]*\)' | sed -E 's/game_folder\(//; s/\)//; s/(PRIVATE_)?DEPS//g' >> "$deps" || true
done

# "file header" for each quoted or bracketed include of a path with a folder,
# from the checked folders (all but bench/ and tools/).
checked=$(echo "$layers" | awk 'NF == 2 && $2 < 6 { print $1 }')
for folder in $checked; do
  [ -d "$folder" ] || continue
  find "$folder" -type f \( -name '*.cpp' -o -name '*.hpp' \) -print0 \
    | xargs -0 -r grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][a-z_]+/' \
    | sed -E 's/:[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]+)[">].*/ \1/' >> "$includes" || true
done

LC_ALL=C sort -o "$includes" "$includes"

awk -v layers="$layers" -v depsfile="$deps" '
function rule(from) {
  if (rank[from] == 1) return "engine/ includes no game folder"
  if (rank[from] == 2) return "foundation/ includes engine/ only"
  if (rank[from] == 3) return "a subsystem includes engine/, foundation/ and the other subsystems, never content/, app/, bench/ or tools/"
  if (rank[from] == 4) return "content/ includes the folders below it, never app/, bench/ or tools/"
  return "app/ includes content/ and the folders below it, never bench/ or tools/"
}
BEGIN {
  n = split(layers, lines, "\n")
  for (i = 1; i <= n; i++) {
    if (split(lines[i], w, " ") == 2) rank[w[1]] = w[2] + 0
  }
  status = 0
  while ((getline line < depsfile) > 0) {
    n = split(line, w, /[ \t]+/); k = 0
    for (i = 1; i <= n; i++) {
      if (w[i] == "") continue
      if (k == 0) {
        folder = w[i]; k = 1; hasdeps[folder] = 1
        if (!(folder in rank)) {
          printf "folder in no layer: %s/ (give it a layer in tools/layers/check_layers.sh)\n", folder
          status = 1
        }
        continue
      }
      if (w[i] == "${GAME_LIBRARIES}") { all[folder] = 1; continue }
      declared[folder " " w[i]] = 1
      if ((folder in rank) && (w[i] in rank) && rank[w[i]] > rank[folder]) {
        printf "forbidden dependency: %s/CMakeLists.txt declares %s; %s\n", folder, w[i], rule(folder)
        status = 1
      }
    }
  }
}
{
  file = $1; header = $2
  split(file, f, "/"); from = f[1]
  split(header, h, "/"); to = h[1]
  if (from == to || !(from in rank) || !(to in rank)) next
  if (rank[to] > rank[from]) {
    printf "forbidden include: %s includes %s; %s\n", file, header, rule(from)
    status = 1
    next
  }
  if ((from in hasdeps) && !(from in all) && !((from " " to) in declared) && !((from " " to) in reported)) {
    reported[from " " to] = 1
    printf "undeclared dependency: %s includes %s (first: %s); add %s to DEPS in %s/CMakeLists.txt\n", from, to, file, to, from
    status = 1
  }
}
END {
  if (status == 0) print "every include between folders follows the layers"
  exit status
}' "$includes"
