#pragma once
#include "economy/GameItem.hpp"
#include "engine/core/Ref.hpp"
#include "weapons/AmmoTypes.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// An item that sells rounds of one ammunition kind (kind PatronContainer).
class GameItemAmmo : public GameItem {
    ENGINE_TYPE(GameItemAmmo)

    AmmoTypes AmmoType = AmmoTypes::None;
    engine::Ref<engine::GameObject> ammoPrefab;

    GameItemAmmo() = default;
    GameItemAmmo(const GameItemAmmo&) = default;

    // Gives the ammunition manager a container of the item's kind.
    void Init() override;
    // parametrs[0] is an AmmoTypes value equal to AmmoType.
    bool SameParametrWithOther(const std::vector<std::any>& parametrs) const override;
};

}  // namespace Game
