#!/usr/bin/env bash
# Fails when code outside engine/ includes a header of the libraries the engine
# wraps (Bullet, Recast/Detour, SQLite, curl, OpenSSL, GLM): game code sees engine types only.
set -u
cd "$(dirname "$0")/.."
pattern='^\s*#\s*include\s*[<"](bullet/|btBullet|Bullet|LinearMath/|BulletCollision/|BulletDynamics/|recast/|recastnavigation/|Recast|Detour|DetourTileCache|sqlite3|curl/|openssl/|glm/)'
hits=$(grep -rnE "$pattern" --include='*.hpp' --include='*.cpp' --include='*.h' \
  --exclude-dir=build --exclude-dir='build-*' --exclude-dir=engine --exclude-dir=.git . || true)
if [ -n "$hits" ]; then
  echo "These files include a wrapped library's header outside engine/:"
  echo "$hits"
  exit 1
fi
# Engine headers may not expose them either.
hits=$(grep -rnE "$pattern" --include='*.hpp' engine || true)
if [ -n "$hits" ]; then
  echo "These engine headers include a wrapped library's header:"
  echo "$hits"
  exit 1
fi
echo "no wrapped library headers outside engine sources"
