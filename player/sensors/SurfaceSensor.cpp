/*
 * Fills the shared state flags and the two surface heights from the trigger count and one downward
 * ray. CheckSurface replaces the base check, so the inherited physics step and Init run it. The
 * hits go from a fixed buffer into a reused list, which is then sorted into water and ground.
 */
#include "player/sensors/SurfaceSensor.hpp"

#include <algorithm>
#include <span>

#include "engine/math/Color.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/DebugDraw.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace Game {

// Room for kMaxHits up front means the check's push_back calls never have to allocate.
SurfaceSensor::SurfaceSensor() { surfaceRaycastHits.reserve(kMaxHits); }

// The hits of the last check are not copied; the list starts empty and needs its own reserve.
SurfaceSensor::SurfaceSensor(const SurfaceSensor& other)
    : WaterSensor(other),
      SurfaceLayerMask(other.SurfaceLayerMask),
      TransformPositionOffset(other.TransformPositionOffset),
      CheckingRayLenght(other.CheckingRayLenght),
      groundHeight(other.groundHeight) {
    surfaceRaycastHits.reserve(kMaxHits);
}

void SurfaceSensor::onWake() {
    WaterSensor::onWake();
    // Needs the base wake before it, which has just set waterHeight to the "none known" value.
    groundHeight = waterHeight;
}

void SurfaceSensor::CheckSurface() {
    SurfaceStatePack& pack = currSurfaceStatePack;
    pack.InWater = waterTriggersCount > 0;

    surfaceRaycastHits.clear();
    const engine::Vec3 origin = transform().position() + TransformPositionOffset;
    const int n = engine::physics().raycastInto(std::span<engine::RaycastHit>(currentHits), origin,
                                                engine::Vec3::down(), CheckingRayLenght, SurfaceLayerMask);
    for (int i = 0; i < n; ++i) surfaceRaycastHits.push_back(currentHits[static_cast<std::size_t>(i)]);
    engine::debug::drawLine(origin, origin + engine::Vec3::down() * CheckingRayLenght, engine::Color::blue());

    // Cleared before the loop because each flag also marks whether its first hit was seen. The
    // first hit replaces the old height and later ones can only raise it: an old ground height of
    // 7 with hits at 2 and 1 becomes 2. Without a ground hit the old groundHeight stays.
    pack.AboveGround = false;
    pack.AboveWater = false;
    for (const engine::RaycastHit& hit : surfaceRaycastHits) {
        const engine::Collider* collider = hit.collider.get();
        if (!collider) continue;
        const float y = hit.point.y;
        if (IsWater(*collider)) {
            // In water the height taken from the entered trigger is kept, whatever the ray finds.
            if (!pack.InWater) waterHeight = pack.AboveWater ? std::max(y, waterHeight) : y;
            pack.AboveWater = true;
        } else {
            groundHeight = pack.AboveGround ? std::max(y, groundHeight) : y;
            pack.AboveGround = true;
        }
    }
    if (pack.InWater) pack.AboveWater = false;
}

}  // namespace Game
