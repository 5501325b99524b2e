/*
 * Casts two forward rays, from a top and a bottom point, to tell a climbable wall from its upper
 * edge. CheckWall keeps memory between calls, so that a short loss of contact does not end a
 * climb, and a jump off the wall switches the sensing off for a while.
 */
#include "player/sensors/ClimbingSensors.hpp"

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Color.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/DebugDraw.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::ClimbingSensors, "Game.ClimbingSensors", engine::Behaviour) {
    // The name must match the string that DisableSensorsForJumpOffTheWall gives to callLater.
    t.method("EnableSensors", &Game::ClimbingSensors::EnableSensors);
}

void ClimbingSensors::remapReferences(const engine::CloneMap& map) {
    TopPoint = map.map(TopPoint);
    BottomPoint = map.map(BottomPoint);
    playerTransform = map.map(playerTransform);
}

void ClimbingSensors::CheckWall(bool& hasWall, bool& shouldClimbToTop) {
    hasWall = false;
    shouldClimbToTop = false;
    const float now = engine::Engine::current().time().now();
    // After a pause of more than half a second the remembered wall is stale and must not start the
    // grace period below.
    if (now - lastCheckTime > 0.5f) prevHasWall = false;
    if (disabled) {
        prevHasWall = false;
        return;
    }
    const engine::Transform* top = TopPoint.get();
    const engine::Transform* bottom = BottomPoint.get();
    const engine::Transform* body = playerTransform.get();
    if (!top || !bottom || !body) {
        engine::log::warning("ClimbingSensors: TopPoint, BottomPoint and playerTransform must be set", this);
        prevHasWall = false;
        return;
    }

    const engine::Vec3 forward = body->forward();
    engine::PhysicsWorld& physics = engine::physics();
    const bool topHit = physics.raycast(top->position(), forward, RaycastLength, HookLayerMask).has_value();
    const bool bottomHit = physics.raycast(bottom->position(), forward, RaycastLength, HookLayerMask).has_value();
    hasWall = topHit && bottomHit;
    // Only the lower ray hitting means the wall ends between the two points.
    shouldClimbToTop = bottomHit && !topHit;

    // A lost wall is still reported for up to maxNoWallTick calls. With a limit of 3 and timer at
    // 0, three misses in a row return true and the fourth returns false and clears the timer.
    // During this time shouldClimbToTop can be true together with hasWall.
    if (!hasWall && prevHasWall) {
        if (timer < maxNoWallTick) {
            ++timer;
            hasWall = true;
        } else {
            timer = 0;
        }
    }
    // Stores the result after the grace period, which lets the next miss continue it.
    prevHasWall = hasWall;
    lastCheckTime = now;
}

void ClimbingSensors::DisableSensorsForJumpOffTheWall() {
    disabled = true;
    callLater("EnableSensors", disableTime);
}

void ClimbingSensors::EnableSensors() { disabled = false; }

void ClimbingSensors::onDevGui() {
    if (!DrawDebug) return;
    if (const engine::Transform* top = TopPoint.get())
        engine::debug::drawSphere(top->position(), 0.1f, engine::Color::green());
    if (const engine::Transform* bottom = BottomPoint.get())
        engine::debug::drawSphere(bottom->position(), 0.1f, engine::Color::green());
}

}  // namespace Game
