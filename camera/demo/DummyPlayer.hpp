#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Transform;
}

namespace Game::Character::Input {
class InputManager;
}

namespace Game::Character::CharacterController {

// A stand-in character for trying the camera framework without the hero: it
// walks by the input hub's move input in the third-person mode and walks to
// clicked way points in the strategy and role-play modes, moving its own
// transform. Placed in camera test scenes only.
class DummyPlayer : public engine::Behaviour {
    ENGINE_TYPE(DummyPlayer)

    // Distance per physics step at full deflection.
    static constexpr float StepLength = 0.1f;

    engine::Ref<engine::Transform> cam;
    Game::Character::Input::InputManager* inputManager = nullptr;
    engine::Vec3 targetPos;

    void onStart() override;
    void onPhysicsStep() override;

private:
    void ThirdPersonStep();
    // The strategy and role-play steps differ only in the preset.
    void WaypointStep(int preset);
};

}  // namespace Game::Character::CharacterController
