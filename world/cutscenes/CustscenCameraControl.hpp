#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "world/cutscenes/Cutscene.hpp"

namespace engine {
class Transform;
}

namespace Game {

class CameraMode;

// Holds the camera at a fixed point looking at the player, in a camera mode
// taken from the pool; the normal camera mode comes back after the last
// consecutive frame with a camera part.
class CustscenCameraControl : public Cutscene {
    ENGINE_TYPE(CustscenCameraControl)

public:
    // The camera-mode template.
    engine::Ref<Game::CameraMode> CameraMode;
    engine::Ref<engine::Transform> Target;
    engine::Ref<engine::Transform> CameraPosition;
    engine::Ref<engine::Transform> cameraTransform;
    engine::Ref<Game::CameraMode> cameraMode;
    // Restore the normal camera mode when this part ends.
    bool isChangeMode = false;

    CustscenCameraControl() = default;
    CustscenCameraControl(const CustscenCameraControl&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    void StartScene() override;
    void EndScene(bool isCheck) override;
    void onPostUpdate() override;

private:
    void HoldCamera();
};

}  // namespace Game
