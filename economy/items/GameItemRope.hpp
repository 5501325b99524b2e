#pragma once
#include "economy/items/GameItemAbility.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// The rope, or its upgrade: shooting the rope while flying.
//
// Here: the rope button of the plain rope is shown and hidden. Not built yet
// (there is no locomotion driver): allowing the rope and the rope in flight.
class GameItemRope : public GameItemAbility {
    ENGINE_TYPE(GameItemRope)

    engine::Ref<engine::GameObject> ShotRopeButton;
    bool UseInFly = false;

    GameItemRope() = default;
    GameItemRope(const GameItemRope&) = default;

    void Enable() override;
    void Disable() override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
