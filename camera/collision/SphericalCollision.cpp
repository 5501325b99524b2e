/*
 * Sweeps a sphere back towards the camera, or casts a thin ray when the sphere would start inside
 * something that blocks the view. Both ways fill the same hit buffer, which the base class's walk
 * turns into a distance.
 */
#include "camera/collision/SphericalCollision.hpp"

#include "camera/config/Config.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace Game {

float SphericalCollision::Process(engine::Vec3 origin, engine::Vec3 direction, float wantedDistance) {
    const float radius = param("SphereCastRadius", 0.1f);
    const float tolerance = param("SphereCastTolerance", 0.5f);
    engine::PhysicsWorld& world = engine::physics();
    engine::Vec3 start = origin + direction * radius;

    bool startBlocked = false;
    if (radius > 0.0f) {
        const std::string_view ignoreTag = config ? config->GetString("IgnoreCollisionTag") : "Player";
        const std::string_view transparentTag =
            config ? config->GetString("TransparentCollisionTag") : "CameraTransparent";
        const int found = world.overlapSphereInto(overlaps, start, radius);
        // Triggers, ignored and see-through colliders do not count here; the first blocking one
        // settles it and ends the search.
        for (int i = 0; i < found && !startBlocked; ++i)
            if (const engine::Collider* collider = overlaps[static_cast<std::size_t>(i)].get())
                startBlocked = GetCollisionClass(*collider, ignoreTag, transparentTag) == CollisionClass::Collision;
    }

    int count = 0;
    if (startBlocked) {
        start = origin + direction * (2.0f * radius);
        count = world.raycastInto(hits, start, -direction, wantedDistance - radius + tolerance);
    } else {
        // The start lies one radius in front of the origin, so the extra radius brings the
        // sphere's centre level with the wanted camera point: radius 0.1 and wanted 5 sweep 5.1
        // units.
        count = world.sphereCastInto(hits, start, radius, -direction, radius + wantedDistance);
    }
    return walkHits(std::span<const engine::RaycastHit>(hits.data(), static_cast<std::size_t>(count)), wantedDistance,
                    tolerance);
}

}  // namespace Game
