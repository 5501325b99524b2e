/*
 * Starts the linked quest when the player's sensor enters the trigger, then pools the point.
 */
#include "quests/quest/QwestStart.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/scene/GameObject.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "quests/GameEventManager.hpp"
#include "vehicles/CharacterSensor.hpp"

namespace Game::GlobalComponent::Qwest {

void QwestStart::onTriggerBegin(engine::Collider& other) {
    if (!other.gameObject().get<CharacterSensor>()) return;
    GameEventManager* hub = GameEventManager::Instance();
    // Leaving here keeps the point in place, so entering it again later can still start the quest.
    if (!hub || hub->TimeQwestActive()) return;
    hub->StartQwest(Qwest.lock());
    PoolManager::Instance().ReturnToPool(*this);
}

}  // namespace Game::GlobalComponent::Qwest
