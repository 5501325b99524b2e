/*
 * Casts a ray from the target's head towards the looked-at point and turns the first blocking hit
 * into a share of the line between them. Colliders are sorted by the same classification as in the
 * view tests, but see-through ones are merely passed over here, not reported for fading.
 */
#include "camera/collision/TargetCollision.hpp"

#include "camera/collision/ViewCollision.hpp"
#include "camera/config/Config.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace Game {

float TargetCollision::CalculateTarget(engine::Vec3 head, engine::Vec3 lookAt) {
    const float radius = config && config->IsFloat(TargetSphereRadius) ? config->GetFloat(TargetSphereRadius) : 0.5f;
    const std::string_view ignoreTag = config ? config->GetString(IgnoreCollisionTag) : "Player";
    const std::string_view transparentTag = config ? config->GetString(TransparentCollisionTag) : "CameraTransparent";
    const engine::Vec3 line = lookAt - head;
    const engine::Vec3 direction = line.normalized();
    const int count = engine::physics().raycastInto(currentHits, head, direction, radius + direction.magnitude());
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit& hit = currentHits[static_cast<std::size_t>(i)];
        const engine::Collider* collider = hit.collider.get();
        if (!collider || ViewCollision::GetCollisionClass(*collider, ignoreTag, transparentTag) !=
                             ViewCollision::CollisionClass::Collision)
            continue;
        const float length = line.magnitude();
        // Head and point can coincide, which would make the division below one by zero; the line
        // then counts as free.
        if (!(length > 0.0f)) return 1.0f;
        // With a line of 2, a radius of 0.5 and a hit at 1.2, the share is 0.7 / 2 = 0.35. A hit
        // nearer than the radius goes negative and is clamped to 0.
        return engine::mathf::clamp01((hit.distance - radius) / length);
    }
    return 1.0f;
}

}  // namespace Game
