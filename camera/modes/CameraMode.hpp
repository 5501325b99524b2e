#pragma once
#include <string>
#include <string_view>

#include "camera/manager/CameraManager.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Game::Character::Input {
class InputManager;
}

namespace Game {

class CameraCollision;
class Config;
class MultiCamera;

// Base of every camera behaviour. A mode is a component on its own object, a
// child of the camera manager's parent, with its configuration component
// beside it. The manager makes one mode current at a time and drives it
// through the virtual operations below; the base keeps what every mode needs
// (camera, input hub, collision service, configuration, target) and the
// common per-frame work.
//
// On becoming current the manager calls SetCameraTarget, Init, activates the
// object, then OnActivate and Reset; on leaving, OnDeactivate and
// deactivation. Init therefore runs on every activation.
class CameraMode : public engine::Behaviour {
    ENGINE_TYPE(CameraMode)

    // The followed object.
    engine::Ref<engine::Transform> target;
    // Debug aids from scene data: the marker of the looked-at point, the live editing flag.
    bool ShowTargetDummy = false;
    bool EnableLiveGUI = false;
    // The configuration mode activated when the mode becomes current.
    std::string DefaultConfiguration = "Default";
    // Taken in Init: the collision service, the input hub, the camera.
    engine::Ref<CameraCollision> collision;
    engine::Ref<Game::Character::Input::InputManager> InputManager;
    engine::Ref<MultiCamera> ViewCamera;
    // Set by each mode's Init.
    engine::Ref<Config> config;
    // The point the camera looks at, and its distance from the camera.
    engine::Vec3 cameraTarget;
    float targetDistance = 0.0f;
    // When set, the modes ignore input in their after-frame update.
    bool disableInput = false;
    // Optional marker of cameraTarget.
    engine::Ref<engine::GameObject> targetDummy;

    engine::Transform* Target() const { return target.get(); }
    // Logs "Set cam target: " with the target, then stores it.
    void SetTarget(engine::Transform* value);
    Config* Configuration() const;

    // --- the operations the manager calls ---
    virtual CameraManager::Type Type() const = 0;
    // Takes the camera, the input hub, the manager's target when the mode
    // has none, the looked-at point and distance, and the collision service.
    virtual void Init();
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    // Follows the given target from now on (a missing one changes nothing).
    virtual void SetCameraTarget(engine::Transform* value);
    // Switches the configuration to that configuration mode; an unknown or
    // the current one changes nothing.
    virtual void SetCameraConfigMode(std::string_view mode);
    virtual void Reset() {}
    // Per frame: the O key switches the projection, the target marker is
    // placed, the configuration steps once and its "Orthographic" applies.
    virtual void GameUpdate();
    // Per physics step.
    virtual void FixedStepUpdate() {}
    // After each frame in which time moved.
    virtual void PostUpdate() {}

    // --- helpers of the modes ---
    // Switches the camera's projection; orthographic gets half the distance
    // to the looked-at point as its size. Nothing when already so.
    void EnableOrthoCamera(bool ortho);
    bool IsOrthoCamera() const;
    void EnableCollision(bool enable);
    // The target's position (or cameraTarget without a target) raised by the
    // collision service's head offset, or by 1.2 while crouching.
    engine::Vec3 GetTargetHeadPos() const;
    // Shows the marker by ShowTargetDummy, at cameraTarget, full size from 70 units away.
    void UpdateTargetDummy();

    void remapReferences(const engine::CloneMap& map) override;

protected:
    CameraMode() = default;
    CameraMode(const CameraMode&) = default;

    // The frame's time step (in a physics step, the fixed step).
    static float deltaTime();
    // The target's position; cameraTarget when there is none.
    engine::Vec3 targetPosition() const;
    // The target's forward; the camera's when there is none.
    engine::Vec3 targetForward() const;
    // Turns the camera to look at `point` (nothing when the camera stands on it).
    void lookAtPoint(engine::Vec3 point);
};

}  // namespace Game
