/*
 * Sizes the sphere trigger of a vehicle point; an object without a sphere collider is left as it
 * is.
 */
#include "quests/quest/QwestVehiclePoint.hpp"

#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/GameObject.hpp"

namespace Game::GlobalComponent::Qwest {

void QwestVehiclePoint::SetRadius(float radius) {
    if (engine::SphereCollider* sphere = gameObject().get<engine::SphereCollider>()) sphere->setRadius(radius);
}

}  // namespace Game::GlobalComponent::Qwest
