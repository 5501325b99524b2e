#pragma once
#include <array>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Plane.hpp"
#include "engine/math/Ray.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
}

namespace Game {

class MultiCamerasConfig;

// The game's camera as every other part sees it: looks like one engine camera
// (field of view, clip planes, clear flags, background colour, screen rays)
// but drives a stack of engine cameras that split the view distance into
// consecutive depth ranges. The main camera (entry 0) draws the nearest range;
// each farther camera draws into a render texture a quarter of the previous
// one's size, shown on a backdrop at the far end of the main camera's range.
// The camera modes move this component's transform.
class MultiCamera : public engine::Behaviour {
    ENGINE_TYPE(MultiCamera)

    static constexpr float DefaultNearFarClipPlan = 0.3f;
    static constexpr float ScreenHorizontalOffset = 0.5f;
    static constexpr float ScreenVerticalOffset = -0.0032f;
    static constexpr float ToHalfRadians = 0.00872664f;  // pi / 360

    // The stack; entry 0 is the main camera. When empty at wake-up, the
    // camera on this object (if any) becomes the whole stack.
    std::vector<engine::Ref<engine::Camera>> stackCameras;
    // The backdrop that shows the farther cameras' pictures.
    engine::Ref<engine::GameObject> screen;

    // --- the single-camera view of the stack ---
    // The main camera's field of view (degrees); SetFieldOfView sets it.
    float fieldOfView() const;
    // Of the last active camera.
    float nearClipPlane() const;
    // The main camera's near clip plane (the nearest range starts there).
    void SetnearClipPlane(float distance);
    // Of the last active camera: with shares summing to 1 it is the distance set.
    float farClipPlane() const;
    // SetCameraFarClipPlan.
    void SetfarClipPlane(float distance) { SetCameraFarClipPlan(distance); }
    // Of the last active camera.
    engine::CameraClearFlags clearFlags() const;
    void SetclearFlags(engine::CameraClearFlags flags);
    engine::Color backgroundColor() const;
    void SetbackgroundColor(engine::Color colour);
    // Of the main camera.
    bool orthographic() const;
    void Setorthographic(bool value);
    float orthographicSize() const;
    void SetorthographicSize(float size);

    // The main camera's six frustum planes (left, right, bottom, top, near, far).
    std::array<engine::Plane, 6> CalculateFrustumPlanes() const;
    engine::Ray ScreenPointToRay(engine::Vec3 screenPoint) const;
    engine::Vec3 WorldToScreenPoint(engine::Vec3 worldPoint) const;

    // Every active camera gets the angle; a shown backdrop is rescaled for its depth.
    void SetFieldOfView(float angle);
    // Splits `distance` over the active cameras by the configuration's shares
    // (consecutive ranges overlapping by 3 units) and places the backdrop;
    // with one camera it is the main camera's far plane. The main camera's
    // near plane is 0.3 afterwards.
    void SetCameraFarClipPlan(float distance);
    // Only the main camera draws, clearing to the sky box; backdrop hidden.
    void SetDefaultCamera();
    // Switches to the stack configuration, keeping the far distance, clear
    // flags and background colour; null is refused with "Trying set null as config".
    void SetMultiCamerasConfig(const MultiCamerasConfig* config);
    // Gives each farther camera a render texture of a quarter of the previous size.
    void SetUpTargetTextures();
    // The stack exists, is not empty and has no missing entry.
    bool CheckCameras() const;

    int ActiveCamerasNumber() const { return activeCamerasNumber; }
    float AspectRatio() const { return aspectRatio; }
    engine::Camera* MainCamera() const { return mainCamera.get(); }

    void onWake() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    engine::Camera* lastActiveCamera() const;
    bool screenShown() const;
    void scaleScreen(float depth, float angle);

    engine::Ref<engine::Camera> mainCamera;
    int activeCamerasNumber = 1;
    engine::Ref<MultiCamerasConfig> lastConfig;
    float aspectRatio = 1.0f;
};

}  // namespace Game
