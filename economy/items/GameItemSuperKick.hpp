#pragma once
#include "economy/items/GameItemAbility.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// The super kick: switches the current hero's kick component and its kick
// button on and off.
class GameItemSuperKick : public GameItemAbility {
    ENGINE_TYPE(GameItemSuperKick)

    engine::Ref<engine::GameObject> SuperKickButton;

    GameItemSuperKick() = default;
    GameItemSuperKick(const GameItemSuperKick&) = default;

    // The hero's kick enabled (found below the player manager's current
    // player, inactive objects included; nothing without one) and the button shown.
    void Enable() override;
    // The kick disabled and the button hidden.
    void Disable() override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
