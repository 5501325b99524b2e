/*
 * Moves a follow point after a target, ignoring movement within a dead zone. FollowThroughDeadZone
 * measures the gap, asks DeadZoneRadius how much is allowed that way, and springs by the excess.
 * The caller owns the follow point and spring velocity and must pass the same ones back next
 * frame.
 */
#include "camera/modes/DeadZone.hpp"

#include <cmath>

#include "camera/framework/Math.hpp"
#include "camera/framework/RingPrimitive.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/SmoothDamp.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace Game {

float DeadZoneRadius(engine::Vec2 deadZone, engine::Vec3 direction, const engine::Transform& view) {
    const engine::Vec3 local = view.inverseTransformDirection(direction);
    // Zero along the view, a quarter turn to its right; height is ignored. A zone of (2, 4) gives
    // radius 4 ahead and 2 sideways.
    const float theta = std::atan2(local.x, local.z);
    const float b = deadZone.y * std::cos(theta), a = deadZone.x * std::sin(theta);
    return std::sqrt(b * b + a * a);
}

void DrawDeadZoneRing(engine::GameObject& ring, engine::Vec2 deadZone, engine::Vec3 center,
                      const engine::Transform& view) {
    RingPrimitive::Generate(ring, deadZone.x, deadZone.y, 0.1f, 50);
    ring.transform().setPosition(center + engine::Vec3::up() * 2.0f);
    const engine::Vec3 flat = Math::VectorXZ(view.forward());
    // A view straight up or down has no flat direction, so the ring keeps its facing.
    if (flat.sqrMagnitude() > 0.0f) ring.transform().setForward(flat);
}

void FollowThroughDeadZone(engine::Vec3& followPoint, engine::Vec3& springVelocity, engine::Vec3 followed,
                           engine::Vec2 deadZone, float spring, float dt, const engine::Transform& view,
                           engine::GameObject* debugRing) {
    if (deadZone.sqrMagnitude() <= engine::kSmallestFloat) {
        followPoint = engine::smoothDamp(followPoint, followed, springVelocity, spring, dt);
        return;
    }
    const engine::Vec3 d = followed - followPoint;
    const float length = d.magnitude();
    // Within both axes the target cannot be outside, and a zero length leaves before the divisions
    // below.
    if (length <= deadZone.x && length <= deadZone.y) return;
    const float radius = DeadZoneRadius(deadZone, d / length, view);
    if (length <= radius) return;
    // A gap of 5 with radius 2 aims 3 units along it, leaving the target on the edge.
    followPoint =
        engine::smoothDamp(followPoint, followPoint + d / length * (length - radius), springVelocity, spring, dt);
    if (debugRing) DrawDeadZoneRing(*debugRing, deadZone, followPoint, view);
}

}  // namespace Game
