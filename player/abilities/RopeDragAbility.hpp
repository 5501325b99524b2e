#pragma once
#include "engine/math/Vec3.hpp"

namespace engine {
class Rigidbody;
struct RaycastHit;
}  // namespace engine

namespace Game {

// The force functions with which the rope pulls things toward the hero.
// `hit` is the rope's ray hit on the target, `source` the hero's body.
class RopeDragAbility {
public:
    // -0.01 d^2 + d - 1: zero near 1.01 m and 98.99 m, greatest (24) at 50 m.
    static float ForceScale(float distance);
    // Straight distance from the source's position to the hit point.
    static float TargetDistance(const engine::RaycastHit& hit, const engine::Rigidbody& source);
    // Unit vector from the source's position to the hit point; zero when
    // they are 1e-5 m apart or less.
    static engine::Vec3 TargetDirection(const engine::RaycastHit& hit, const engine::Rigidbody& source);
    // The hit point relative to the hit collider's position (zero without a collider).
    static engine::Vec3 MovingTargetOffset(const engine::RaycastHit& hit);
    // Stops the target, then gives it one velocity change at its position +
    // offset: up x 5 x upMultiplier minus TargetDirection x ForceScale(distance)
    // x directionMultiplier, so it is lifted and pulled toward the hero.
    static void Push(engine::Rigidbody& target, float directionMultiplier, float upMultiplier, engine::Vec3 offset,
                     const engine::RaycastHit& hit, const engine::Rigidbody& source);
};

}  // namespace Game
