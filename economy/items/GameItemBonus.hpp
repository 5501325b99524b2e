#pragma once
#include "economy/GameItem.hpp"
#include "economy/items/BonusTypes.hpp"

namespace Game {

// A bonus (kinds Bonus and Money): experience, money, a VIP level, or a
// weapon slot that owning it unlocks.
class GameItemBonus : public GameItem {
    ENGINE_TYPE(GameItemBonus)

    BonusTypes BonusType = BonusTypes::VIP;
    int BonusValue = 1;

    GameItemBonus() = default;
    GameItemBonus(const GameItemBonus&) = default;

    // A money bonus while it still fits under the money maximum; a VIP bonus
    // while the VIP level is below BonusValue; the others always. Money and VIP
    // bonuses read the live counters and throw engine::Error
    // ("PlayerInfoManager is not initialized") without them.
    bool CanBeBought() const override;
    // Two keys: the bonus kind and the value; one key: the bonus kind; any
    // other count matches nothing.
    bool SameParametrWithOther(const std::vector<std::any>& parametrs) const override;
};

}  // namespace Game
