/*
 * Reports the player's sensor entering the trigger to the game event hub, then returns the object
 * to its pool.
 */
#include "quests/quest/QwestPoint.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "quests/GameEventManager.hpp"
#include "vehicles/CharacterSensor.hpp"

namespace Game::GlobalComponent::Qwest {

void QwestPoint::onTriggerBegin(engine::Collider& other) {
    if (!other.gameObject().get<CharacterSensor>()) return;
    if (GameEventManager* hub = GameEventManager::Instance())
        hub->Event->PointReachedEvent(transform().position(), Task);
    // Cleared after the event, which passes the task, and before pooling, so a reused point
    // carries no old task.
    Task = nullptr;
    PoolManager::Instance().ReturnToPool(*this);
}

}  // namespace Game::GlobalComponent::Qwest
