#pragma once
#include "economy/items/GameItemAbility.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// Super flight, or an upgrade of it: invulnerability to explosions, or to
// collisions, while flying. Switches the current body's locomotion driver;
// switched off, it resets the driver and the player's move state.
class GameItemFly : public GameItemAbility {
    ENGINE_TYPE(GameItemFly)

    engine::Ref<engine::GameObject> FlyButton;
    bool ExplosionInvulnerInFly = false;
    bool CollisionInvulnerInFly = false;

    GameItemFly() = default;
    GameItemFly(const GameItemFly&) = default;

    // The explosion upgrade, else the collision upgrade, switched on in the
    // current driver; plain flight allows super flight and shows the button.
    void Enable() override;
    // The same switch off (the button hidden), then the driver is reset.
    void Disable() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    // Turns this item's own switch on or off.
    void Switch(bool on);
};

}  // namespace Game
