/*
 * Moves a player collider that enters the trigger to a spot found by a chain of downward rays. The
 * walk moves just a probe point, and the collider's transform is written once, after the loop.
 */
#include "player/sensors/DontGoTrowBuilding.hpp"

#include <cmath>
#include <optional>

#include "engine/math/Mathf.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace Game {

void DontGoTrowBuilding::onTriggerBegin(engine::Collider& other) {
    if (other.gameObject().tag() != "Player") return;
    engine::Transform& moved = other.transform();
    engine::PhysicsWorld& physics = engine::physics();
    engine::Random& random = engine::Random::global();

    engine::Vec3 probe = moved.position();
    std::optional<engine::RaycastHit> last;
    for (int i = 0; i < kMaxTries; ++i) {
        const float step = static_cast<float>(random.range(5, 10));
        const float angle = random.range(0.0f, 2.0f * engine::kPi);
        // The offset has no vertical part, so the probe keeps the height of entry: entering at y
        // 4, each ray starts at y 14.
        probe += engine::Vec3(std::cos(angle), 0.0f, std::sin(angle)) * step;
        const std::optional<engine::RaycastHit> hit =
            physics.raycast(probe + engine::Vec3::up() * 10.0f, engine::Vec3::down());
        if (!hit) return;
        // Kept for other layers too, so a walk that finds no walkable ground still ends on its
        // last hit.
        last = hit;
        const engine::Collider* ground = hit->collider.get();
        if (ground && ground->gameObject().layer() == kWalkableLayer) break;
    }
    if (last) moved.setPosition(last->point + engine::Vec3::up());
}

}  // namespace Game
