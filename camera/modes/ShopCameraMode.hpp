#pragma once
#include "camera/modes/CameraMode.hpp"

namespace Game {

// The camera of the shop's preview: glides to a viewpoint beside the
// previewed character ("Position Finder", Indent to its side, looking at it),
// closing CameraSpeed of the remaining gap each frame.
class ShopCameraMode : public CameraMode {
    ENGINE_TYPE(ShopCameraMode)

    float Indent = -2.0f;
    float CameraSpeed = 0.01f;
    // The viewpoint.
    engine::Ref<engine::GameObject> positionFinder;

    CameraManager::Type Type() const override { return CameraManager::Type::Shop; }
    void Init() override;
    // Stores the target and places the viewpoint at once.
    void SetCameraTarget(engine::Transform* value) override;
    // The shop camera has no configuration sets.
    void SetCameraConfigMode(std::string_view) override {}
    void GameUpdate() override;

    void remapReferences(const engine::CloneMap& map) override;

private:
    void PlaceViewpoint();
};

}  // namespace Game
