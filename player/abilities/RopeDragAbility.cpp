/*
 * Computes how hard and in which direction the rope pulls a hit target, and applies it in Push.
 * The other functions are pure helpers on the ray hit and the hero's body.
 */
#include "player/abilities/RopeDragAbility.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/physics/QueryTypes.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Transform.hpp"

namespace Game {

// At 20 m this gives -4 + 20 - 1 = 15. Below about 1.01 m and beyond about 98.99 m it is negative,
// which turns the pull in Push into a shove away.
float RopeDragAbility::ForceScale(float distance) { return -0.01f * distance * distance + distance - 1.0f; }

float RopeDragAbility::TargetDistance(const engine::RaycastHit& hit, const engine::Rigidbody& source) {
    return (hit.point - source.position()).magnitude();
}

engine::Vec3 RopeDragAbility::TargetDirection(const engine::RaycastHit& hit, const engine::Rigidbody& source) {
    const engine::Vec3 toHit = hit.point - source.position();
    const float distance = toHit.magnitude();
    // Avoids dividing by a length near zero.
    if (distance <= 1e-5f) return engine::Vec3::zero();
    return toHit / distance;
}

engine::Vec3 RopeDragAbility::MovingTargetOffset(const engine::RaycastHit& hit) {
    const engine::Collider* collider = hit.collider.get();
    if (!collider) return engine::Vec3::zero();
    return hit.point - collider->transform().position();
}

void RopeDragAbility::Push(engine::Rigidbody& target, float directionMultiplier, float upMultiplier,
                           engine::Vec3 offset, const engine::RaycastHit& hit, const engine::Rigidbody& source) {
    // Earlier motion is cleared so that the result depends on this pull alone. At 50 m with both
    // multipliers 1, the change is 5 up and 24 toward the source, whatever the target's mass.
    target.setVelocity(engine::Vec3::zero());
    const engine::Vec3 force = engine::Vec3::up() * 5.0f * upMultiplier - TargetDirection(hit, source) *
                                                                              ForceScale(TargetDistance(hit, source)) *
                                                                              directionMultiplier;
    target.addForceAtPosition(force, target.position() + offset, engine::ForceMode::VelocityChange);
}

}  // namespace Game
