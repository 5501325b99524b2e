#pragma once
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game::Character::CharacterController {
class AnimationController;
}

namespace Game {

class Player;
class SurfaceSensor;
class WeaponController;

// Sets up one hero body's parts in a fixed order. The player manager runs it
// when it sets up the default hero, switches to another hero or resets to the
// default one.
class PlayerInitializer : public engine::Behaviour {
    ENGINE_TYPE(PlayerInitializer)

    // Scene data; a missing one is taken from the same object (the sensor
    // from its children) when the initialiser runs.
    engine::Ref<Character::CharacterController::AnimationController> PlayerAm;
    engine::Ref<Game::WeaponController> PlayerWc;
    engine::Ref<Game::Player> PlayerStatus;
    engine::Ref<SurfaceSensor> WaterSensor;

    PlayerInitializer() = default;
    PlayerInitializer(const PlayerInitializer&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // Fills the missing references, then the driver's set-up, the weapon
    // holder's (the fists in hand), the player's set-up (health refilled,
    // registered) and the surface sensor's, in this order. A part that is missing altogether is skipped with a warning.
    void Initialaize();
};

}  // namespace Game
