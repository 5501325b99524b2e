#pragma once
#include "economy/items/GameItemAbility.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// Super flight, or an upgrade of it: invulnerability to explosions, or to
// collisions, while flying.
//
// Here: the fly button of plain flight is shown and hidden. Not built yet
// (there is no locomotion driver): allowing super flight, the two kinds of
// invulnerability, and the driver and movement-state resets on Disable.
class GameItemFly : public GameItemAbility {
    ENGINE_TYPE(GameItemFly)

    engine::Ref<engine::GameObject> FlyButton;
    bool ExplosionInvulnerInFly = false;
    bool CollisionInvulnerInFly = false;

    GameItemFly() = default;
    GameItemFly(const GameItemFly&) = default;

    void Enable() override;
    void Disable() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    // Plain flight (neither upgrade) owns the button.
    bool IsPlainFlight() const { return !ExplosionInvulnerInFly && !CollisionInvulnerInFly; }
};

}  // namespace Game
