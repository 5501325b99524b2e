#pragma once
#include "economy/items/GameItemAbility.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// The rope, or its upgrade: shooting the rope while flying. Switches the
// current body's locomotion driver.
class GameItemRope : public GameItemAbility {
    ENGINE_TYPE(GameItemRope)

    engine::Ref<engine::GameObject> ShotRopeButton;
    bool UseInFly = false;

    GameItemRope() = default;
    GameItemRope(const GameItemRope&) = default;

    // The rope in flight allowed, or the plain rope allowed with its button shown.
    void Enable() override;
    // The same switch off, the button hidden.
    void Disable() override;

private:
    void Switch(bool on);
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
