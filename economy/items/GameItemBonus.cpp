/*
 * Decides whether a bonus still has an effect worth buying, and matches bonus items by kind and
 * optionally by value. Money and VIP depend on the player's live counters, the other kinds on
 * nothing.
 */
#include "economy/items/GameItemBonus.hpp"

#include <cstdint>

#include "economy/PlayerInfoManager.hpp"
#include "economy/items/ItemParameters.hpp"
#include "engine/core/Error.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::GameItemBonus, "Game.GameItemBonus", Game::GameItem) {}

bool GameItemBonus::CanBeBought() const {
    switch (BonusType) {
        case BonusTypes::Money: {
            const PlayerInfoManager* counters = PlayerInfoManager::Instance();
            // Checked here because GetMaxValue needs the instance, unlike the static Money and
            // VipLevel calls.
            if (!counters) throw engine::Error("PlayerInfoManager is not initialized");
            // In 64 bits: money near its maximum plus the bonus passes the int range.
            return static_cast<std::int64_t>(counters->GetMaxValue(PlayerInfoType::Money)) >=
                   static_cast<std::int64_t>(PlayerInfoManager::Money()) + BonusValue;
        }
        // The comparison is strict: at VIP level 2 a bonus of 3 can be bought, a bonus of 2
        // cannot.
        case BonusTypes::VIP: return PlayerInfoManager::VipLevel() < BonusValue;
        case BonusTypes::WeaponSlot:
        case BonusTypes::EXP: return true;
    }
    return true;
}

bool GameItemBonus::SameParametrWithOther(const std::vector<std::any>& parametrs) const {
    const BonusTypes* kind = ItemParameters::Value<BonusTypes>(parametrs, 0);
    // The number of keys picks the precision: one key matches any value of that kind, two keys
    // also need an equal int value.
    if (parametrs.size() == 1) return kind && *kind == BonusType;
    if (parametrs.size() == 2) {
        const int* value = ItemParameters::Value<int>(parametrs, 1);
        return kind && *kind == BonusType && value && *value == BonusValue;
    }
    return false;
}

}  // namespace Game
