#!/usr/bin/env bash
# Runs the layer check on a small source tree: the tree as made here follows
# the layers and passes; each allowed include added to it still passes; each
# forbidden include or dependency added to it alone fails with its own line.
set -euo pipefail
check="$(cd "$(dirname "$0")/.." && pwd)/check_layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# write FILE LINE...: writes the lines to FILE under the current tree.
write() {
  local file=$1; shift
  mkdir -p "$(dirname "$tree/$file")"
  printf '%s\n' "$@" > "$tree/$file"
}

# A tree of every layer: engine, foundation, three subsystems (two of them
# including each other), content over all subsystems, app over content,
# bench/ and tools/ over everything. app/ declares no game_folder, as ours.
make_tree() {
  tree=$1
  rm -rf "$tree"
  write engine/CMakeLists.txt 'game_folder(engine' '  PRIVATE_DEPS Bullet)'
  write engine/core/Object.hpp '#pragma once' '#include <vector>'
  write engine/core/Object.cpp '#include "engine/core/Object.hpp"'
  write foundation/CMakeLists.txt 'game_folder(foundation DEPS engine)'
  write foundation/Pool.hpp '#include "engine/core/Object.hpp"'
  write player/CMakeLists.txt 'game_folder(player DEPS engine foundation camera)'
  write player/body/Player.hpp '#include "foundation/Pool.hpp"' '#include "camera/Rig.hpp"'
  write player/tests/PlayerTest.cpp '#include <gtest/gtest.h>' '#include "camera/Rig.hpp"' '#include "player/body/Player.hpp"'
  write camera/CMakeLists.txt 'game_folder(camera DEPS engine foundation player)'
  write camera/Rig.hpp '#include "player/body/Player.hpp"'
  write minigames/CMakeLists.txt 'game_folder(minigames DEPS engine)'
  write minigames/Game.hpp '#include "engine/core/Object.hpp"'
  write content/CMakeLists.txt 'game_folder(content DEPS engine ${GAME_LIBRARIES})'
  write content/Hero.hpp '#include "player/body/Player.hpp"' '#include "minigames/Game.hpp"'
  write app/CMakeLists.txt 'add_library(app_play STATIC Run.cpp)'
  write app/Run.hpp '#include "content/Hero.hpp"' '#include "engine/core/Object.hpp"'
  write bench/Bench.hpp '#include "app/Run.hpp"'
  write tools/fuzz/Fuzz.hpp '#include "app/Run.hpp"' '#include "bench/Bench.hpp"'
}

# expect WANT NAME: runs the check on the current tree; WANT is "pass" or the
# line (its start) that the failing check must print.
expect() {
  local want=$1 name=$2 out rc=0
  out=$("$check" "$tree" 2>&1) || rc=$?
  if [ "$want" = pass ]; then
    if [ $rc -eq 0 ] && grep -qx 'every include between folders follows the layers' <<<"$out"; then
      echo "ok: passes: $name"; return
    fi
  elif [ $rc -eq 1 ] && grep -qF -- "$want" <<<"$out"; then
    echo "ok: fails: $name"; return
  fi
  echo "FAIL: $name: wanted ${want}, got exit $rc:"; sed 's/^/  /' <<<"$out"
  failures=$((failures + 1))
}

make_tree "$work/tree"
expect pass "the tree of every layer"

# Allowed includes, one at a time: file | include line.
while IFS='|' read -r file line; do
  make_tree "$work/tree"
  write "$file" "$line"
  expect pass "$file: $line"
done <<'CASES'
camera/modes/Mode.cpp|#include "player/body/Player.hpp"
player/Own.cpp|#include "player/body/Player.hpp"
engine/Json.cpp|#include "nlohmann/json.hpp"
content/Rig.cpp|#include <camera/Rig.hpp>
content/Base.cpp|#include "foundation/Pool.hpp"
app/Main.cpp|#include "minigames/Game.hpp"
bench/Frame.cpp|#include "player/body/Player.hpp"
tools/Bake.cpp|#include "content/Hero.hpp"
CASES

# Forbidden includes, one at a time: file | include line | the line it gives.
while IFS='|' read -r file line message; do
  make_tree "$work/tree"
  write "$file" "$line"
  expect "forbidden include: $file includes $message" "$file: $line"
done <<'CASES'
engine/core/Bad.cpp|#include "foundation/Pool.hpp"|foundation/Pool.hpp; engine/ includes no game folder
engine/core/Bad.hpp|#include "player/body/Player.hpp"|player/body/Player.hpp; engine/
engine/Bad.hpp|#include <content/Hero.hpp>|content/Hero.hpp; engine/
engine/tests/BadTest.cpp|#include "app/Run.hpp"|app/Run.hpp; engine/
engine/Bad.cpp|#include "tools/fuzz/Fuzz.hpp"|tools/fuzz/Fuzz.hpp; engine/
foundation/Bad.cpp|#include "player/body/Player.hpp"|player/body/Player.hpp; foundation/ includes engine/ only
foundation/tests/BadTest.cpp|#include "minigames/Game.hpp"|minigames/Game.hpp; foundation/
foundation/Bad.cpp|#include "content/Hero.hpp"|content/Hero.hpp; foundation/
player/Bad.cpp|#include "content/Hero.hpp"|content/Hero.hpp; a subsystem includes
camera/tests/BadTest.cpp|#include "app/Run.hpp"|app/Run.hpp; a subsystem
minigames/Bad.cpp|#include "bench/Bench.hpp"|bench/Bench.hpp; a subsystem
player/Bad.hpp|  #  include   "tools/fuzz/Fuzz.hpp"|tools/fuzz/Fuzz.hpp; a subsystem
content/Bad.cpp|#include "app/Run.hpp"|app/Run.hpp; content/ includes the folders below it
content/Bad.cpp|#include "bench/Bench.hpp"|bench/Bench.hpp; content/
app/Bad.cpp|#include "tools/fuzz/Fuzz.hpp"|tools/fuzz/Fuzz.hpp; app/
CASES

# An include of a peer that the folder's CMake does not declare: its tests
# would not link.
make_tree "$work/tree"
write player/Bad.cpp '#include "minigames/Game.hpp"'
expect "undeclared dependency: player includes minigames (first: player/Bad.cpp)" "an undeclared peer"

# A declared dependency that the folder's layer may not include.
make_tree "$work/tree"
write foundation/CMakeLists.txt 'game_folder(foundation DEPS engine player)'
expect "forbidden dependency: foundation/CMakeLists.txt declares player" "foundation declaring a subsystem"
make_tree "$work/tree"
write minigames/CMakeLists.txt 'game_folder(minigames DEPS engine content)'
expect "forbidden dependency: minigames/CMakeLists.txt declares content" "a subsystem declaring content"

# A folder that no layer names.
make_tree "$work/tree"
write extras/CMakeLists.txt 'game_folder(extras DEPS engine)'
write extras/Extra.hpp '#include "engine/core/Object.hpp"'
expect "folder in no layer: extras/" "a folder in no layer"

if [ $failures -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "the layer check passes what the layers allow and catches each forbidden include"
