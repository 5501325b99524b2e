#pragma once
#include <vector>

#include "economy/GameItem.hpp"
#include "engine/core/Ref.hpp"

namespace Game {

// A pack: every packed item is given when the pack is applied.
class GameItemPack : public GameItem {
    ENGINE_TYPE(GameItemPack)

    std::vector<engine::Ref<GameItem>> PackedItems;

    GameItemPack() = default;
    GameItemPack(const GameItemPack&) = default;

    // parametrs[0] is this pack's very list (a const std::vector<engine::Ref<GameItem>>*).
    bool SameParametrWithOther(const std::vector<std::any>& parametrs) const override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
