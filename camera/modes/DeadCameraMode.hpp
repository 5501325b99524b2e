#pragma once
#include "camera/modes/CameraMode.hpp"

namespace Game {

// The camera of the dead hero: circles the body or the ragdoll at a fixed
// downward pitch, keeping its distance (or the collision-limited
// "Distance"). Tuned by the DeadConfig beside it.
class DeadCameraMode : public CameraMode {
    ENGINE_TYPE(DeadCameraMode)

    // Yaw and elevation of the view, radians, and this frame's yaw step.
    float rotX = 0.0f;
    float rotY = 0.0f;
    float angle = 0.0f;

    CameraManager::Type Type() const override { return CameraManager::Type::Dead; }
    void Init() override;
    void OnActivate() override;
    void PostUpdate() override;

private:
    void RotateCamera();
    void UpdateCollision();
    void UpdateDir();
};

}  // namespace Game
