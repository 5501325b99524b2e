#pragma once
#include <vector>

#include "economy/GameItem.hpp"
#include "engine/core/Ref.hpp"

namespace Game {

class GameItemSkin;

// An ability item: a power of the hero (or an upgrade of one) switched on
// while the item sits in one of the 3 active or 5 passive ability slots.
class GameItemAbility : public GameItem {
    ENGINE_TYPE(GameItemAbility)

    // Skins put on when the ability is slotted and taken off with it.
    std::vector<engine::Ref<GameItemSkin>> RelatedSkins;
    // An active ability (active slots) or a passive one (passive slots).
    bool IsActive = false;

    // Switch the power on and off; nothing in the base.
    virtual void Enable() {}
    virtual void Disable() {}

    bool SameParametrWithOther(const std::vector<std::any>&) const override { return true; }
    void remapReferences(const engine::CloneMap& map) override;

protected:
    GameItemAbility() = default;
    GameItemAbility(const GameItemAbility&) = default;
};

}  // namespace Game
