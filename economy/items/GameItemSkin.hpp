#pragma once
#include <vector>

#include "economy/GameItem.hpp"
#include "economy/items/SkinSlot.hpp"
#include "engine/core/Ref.hpp"
#include "player/stats/StatAttribute.hpp"

namespace Game {

class GameItemAbility;

// The base of clothes and accessories: what the hero wears.
class GameItemSkin : public GameItem {
    ENGINE_TYPE(GameItemSkin)

    // The slots the skin fills; the first one is its main slot.
    std::vector<SkinSlot> OccupiedSlots;
    // Abilities taken off together with the skin.
    std::vector<engine::Ref<GameItemAbility>> RelatedAbilitys;
    // Stat bonuses while the skin is worn.
    std::vector<StatAttribute> StatAttributes;

    void remapReferences(const engine::CloneMap& map) override;

protected:
    GameItemSkin() = default;
    GameItemSkin(const GameItemSkin&) = default;
};

}  // namespace Game
