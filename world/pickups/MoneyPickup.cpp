/*
 * Pays a random sum, logs it and leaves the removal of the pickup to the base.
 */
#include "world/pickups/MoneyPickup.hpp"

#include <string>

#include "economy/PlayerInfoManager.hpp"
#include "engine/math/Random.hpp"
#include "world/pickups/PickUpManager.hpp"

namespace Game {

void MoneyPickup::TakePickUp() {
    // The upper bound is exclusive: + 1 lets MaxMoney itself be drawn.
    const int amount = engine::Random::global().range(PickUpManager::MinMoney, PickUpManager::MaxMoney + 1);
    WriteLog(MessageType::Money, std::to_string(amount));
    if (PlayerInfoManager* info = PlayerInfoManager::Instance())
        info->ChangeInfoValue(PlayerInfoType::Money, amount, true);
    PickUp::TakePickUp();
}

}  // namespace Game
