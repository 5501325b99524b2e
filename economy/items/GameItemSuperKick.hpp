#pragma once
#include "economy/items/GameItemAbility.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// The super kick.
//
// Here: the kick button is shown and hidden. Not built yet (there is no
// super-kick component): enabling and disabling the hero's super kick.
class GameItemSuperKick : public GameItemAbility {
    ENGINE_TYPE(GameItemSuperKick)

    engine::Ref<engine::GameObject> KickButton;

    GameItemSuperKick() = default;
    GameItemSuperKick(const GameItemSuperKick&) = default;

    void Enable() override;
    void Disable() override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
