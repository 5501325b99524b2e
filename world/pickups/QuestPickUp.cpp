/*
 * Reports the item's position, kind and task to the quest hub before the base returns it, as a
 * pooled item forgets its task.
 */
#include "engine/scene/Transform.hpp"
#include "world/pickups/QuestPickUp.hpp"

#include "quests/GameEventManager.hpp"
#include "quests/IEvent.hpp"

namespace Game {

void QuestPickUp::TakePickUp() {
    WriteLog(MessageType::QuestItem, GlobalComponent::EnumName(type));
    if (GameEventManager* hub = GameEventManager::Instance(); hub && hub->Event)
        hub->Event->PickedQwestItemEvent(transform().position(), type, RelatedTask);
    PickUp::TakePickUp();
}

}  // namespace Game
