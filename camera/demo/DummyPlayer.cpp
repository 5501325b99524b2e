/*
 * Moves a test character according to the current camera mode. Each physics step looks up the mode
 * and runs either direct movement relative to the camera or a walk to the last way point. Both
 * select their own input preset before reading input, and steps are skipped until onStart has
 * stored the input manager and it reports itself valid. The direct movement also feeds back into
 * the camera by choosing its configuration.
 */
#include "camera/demo/DummyPlayer.hpp"

#include "camera/input/InputManager.hpp"
#include "camera/manager/CameraManager.hpp"
#include "camera/manager/MultiCamera.hpp"
#include "camera/modes/CameraMode.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"

ENGINE_REGISTER_TYPE(Game::Character::CharacterController::DummyPlayer,
                     "Game.Character.CharacterController.DummyPlayer", engine::Behaviour) {}

namespace Game::Character::CharacterController {

using Game::Character::Input::InputManager;
using Game::Character::Input::InputPreset;
using Game::Character::Input::InputType;

void DummyPlayer::onStart() {
    if (CameraManager* cameras = CameraManager::Instance())
        if (MultiCamera* view = cameras->ViewCamera.get()) cam = engine::Ref<engine::Transform>(&view->transform());
    inputManager = &InputManager::Instance();
    // Starting with its own position as the target keeps the character in place until a way point
    // arrives.
    targetPos = transform().position();
}

void DummyPlayer::onPhysicsStep() {
    if (!inputManager || !inputManager->IsValid) return;
    CameraManager* cameras = CameraManager::Instance();
    CameraMode* mode = cameras ? cameras->GetCurrentCameraMode() : nullptr;
    if (!mode) return;
    switch (mode->Type()) {
        case CameraManager::Type::ThirdPerson: ThirdPersonStep(); break;
        case CameraManager::Type::RTS: WaypointStep(static_cast<int>(InputPreset::RTS)); break;
        case CameraManager::Type::RPG: WaypointStep(static_cast<int>(InputPreset::RPG)); break;
        // In other camera modes the character stands still.
        default: break;
    }
}

void DummyPlayer::ThirdPersonStep() {
    inputManager->SetInputPreset(InputPreset::ThirdPerson);
    const engine::Vec2 move = inputManager->GetInput(InputType::Move, engine::Vec2{});
    const bool sprintHeld = inputManager->GetInput(InputType::Sprint, false);
    const bool aim = inputManager->GetInput(InputType::Aim, false);

    engine::Vec3 forward = cam ? cam->forward() : engine::Vec3::forward();
    // Dropping the height keeps the movement level, and normalizing again keeps a pitched camera
    // from slowing the character.
    forward.y = 0.0f;
    forward = forward.normalized();
    const engine::Vec3 right = cam ? cam->right() : engine::Vec3::right();

    engine::Vec3 direction = forward * move.y + right * move.x;
    // Full deflection on both axes has a length of about 1.41, which is cut to 1 so diagonals are
    // not faster. Shorter input keeps its length for slow walking.
    if (direction.magnitude() > 1.0f) direction = direction.normalized();
    if (inputManager->GetInput(InputType::Walk).Valid && inputManager->GetInput(InputType::Walk, false))
        direction = direction * 0.5f;
    bool sprinting = false;
    // The squared length must exceed 0.5, a deflection of about 0.71. Walking has already halved
    // the direction to at most 0.5, squared 0.25, so a walking character cannot sprint.
    if (direction.sqrMagnitude() > 0.5f && sprintHeld) {
        direction = direction * 1.5f;
        sprinting = true;
    }
    // Sprinting takes precedence over aiming when both are held.
    if (CameraManager* cameras = CameraManager::Instance())
        if (CameraMode* mode = cameras->GetCurrentCameraMode())
            mode->SetCameraConfigMode(sprinting ? "Sprint" : aim ? "Aim" : "Default");

    engine::Transform& t = transform();
    // A full deflection moves 0.1 units per step and a sprint 0.15.
    t.setPosition(t.position() + direction * StepLength);
    if (direction != engine::Vec3::zero()) t.setRotation(engine::Quat::lookRotation(direction));
    // Comes after the turn towards the movement and overrides it, so an aiming character faces
    // where the camera looks while moving sideways or backwards.
    if (aim && forward != engine::Vec3::zero()) t.setRotation(engine::Quat::lookRotation(forward));
}

void DummyPlayer::WaypointStep(int preset) {
    inputManager->SetInputPreset(static_cast<InputPreset>(preset));
    // Without a valid new point the previous target stays, so one click is enough for the whole
    // walk.
    if (inputManager->GetInput(InputType::WaypointPos).Valid)
        targetPos = inputManager->GetInput(InputType::WaypointPos, targetPos);
    engine::Transform& t = transform();
    const engine::Vec3 toTarget = targetPos - t.position();
    // Stops within one unit of the target.
    if (toTarget.sqrMagnitude() > 1.0f) {
        t.setRotation(engine::Quat::lookRotation(toTarget));
        // The step is a share of the remaining way, so the character slows as it gets closer. At
        // 10 units and a 0.02 s step it moves 0.2.
        t.setPosition(t.position() + toTarget * engine::Engine::current().time().delta());
    }
    // Gives the rigid body, if there is one, the position the transform has just taken.
    if (engine::Rigidbody* body = gameObject().get<engine::Rigidbody>()) body->setPosition(t.position());
}

}  // namespace Game::Character::CharacterController
