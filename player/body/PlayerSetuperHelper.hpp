#pragma once
#include <string>
#include <vector>

#include "camera/manager/CameraManager.hpp"
#include "camera/panels/ControlsType.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game::Character::CharacterController {
class AnimationController;
}

namespace Game {

class Player;
class PlayerInitializer;
class WeaponController;

// Describes one playable hero variant: its parts, the abilities and the
// control panels it offers. The player manager and the player set-up tool
// read it when they put a variant in place; it has no behaviour of its own.
class PlayerSetuperHelper : public engine::Behaviour {
    ENGINE_TYPE(PlayerSetuperHelper)

    engine::Ref<Game::Player> PlayerScript;
    engine::Ref<Game::WeaponController> WeaponController;
    engine::Ref<Character::CharacterController::AnimationController> AnimationController;
    engine::Ref<PlayerInitializer> Initializer;
    // The camera mode the variant starts in (the camera's start mode while it is the hero).
    CameraManager::Type CameraModeType = CameraManager::Type::ThirdPerson;
    // Name of the camera collision configuration of this variant.
    std::string CollisionConfigName = "Default";
    // The variant shows the rope controls, the fly controls, has the kick.
    bool Rope = false;
    bool SuperFly = false;
    bool SuperKick = false;
    // The control panels of a transformer variant (empty for a body that cannot transform).
    std::vector<ControlsType> TransformationControlsPanels;

    PlayerSetuperHelper() = default;
    PlayerSetuperHelper(const PlayerSetuperHelper&) = default;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
