/*
 * Takes a collection item: its object is reported to the collections manager, the reward is logged
 * and paid as money, and a sound may play before the base class finishes the pickup.
 */
#include "world/pickups/CollectionPickup.hpp"

#include <string>

#include "economy/PlayerInfoManager.hpp"
#include "engine/scene/Transform.hpp"
#include "player/body/Player.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "world/sound/PointSoundManager.hpp"

namespace Game {

void CollectionPickup::TakePickUp() {
    if (CollectionPickUpsManager* collections = CollectionPickUpsManager::Instance())
        collections->ElementWasTaken(gameObject());
    WriteLog(MessageType::Money, std::to_string(CollectionReward));
    if (PlayerInfoManager* info = PlayerInfoManager::Instance())
        info->ChangeInfoValue(PlayerInfoType::Money, CollectionReward, true);
    // When the setting, the player or the sound manager is lacking, the sound is skipped and the
    // pickup still completes.
    if (collectionPickupSound)
        if (const Player* player = PlayerInteractionsManager::CurrentPlayer())
            if (PointSoundManager* sounds = PointSoundManager::Instance())
                sounds->PlaySoundAtPoint(player->transform().position(), TypeOfSound::GetCollectionItem);
    PickUp::TakePickUp();
}

}  // namespace Game
