#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Bounds.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Frustum.hpp"
#include "engine/math/Mat4.hpp"
#include "engine/math/Plane.hpp"
#include "engine/math/Ray.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view into the world: where it looks from (its object's transform, looking
// along +z), what it projects (perspective or orthographic), what it clears
// to and which layers it draws, into the screen or a render texture.
//
// Spaces (left-handed, y up):
//  - viewport: x, y in [0, 1] across the camera's rect from the bottom-left;
//    z the distance in front of the camera along its forward axis;
//  - screen: pixels from the bottom-left of the screen (or of the target
//    texture), z as for the viewport.
//
// The main camera (Camera::main) is the first camera, in the order cameras
// were enabled, that is enabled on an active object and is tagged
// "MainCamera" or has `isMain` set.
class Camera : public Behaviour {
    ENGINE_TYPE(Camera)
    // Vertical field of view in degrees (the projection keeps it within [1e-5, 179]).
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    // Half the view's height in world units, when orthographic.
    float orthographicSize = 5.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.192156866f, 0.301960796f, 0.470588237f, 0.0f};
    // Bit n set: objects on layer n are drawn.
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    // Cameras draw in increasing depth; later ones over earlier ones.
    float depth = 0.0f;
    // The region of the screen (or target) drawn, normalised; (0, 0, 1, 1) is all of it.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    // Draw into this texture instead of the screen.
    std::shared_ptr<RenderTexture> targetTexture;
    // Counts as a main camera even without the "MainCamera" tag.
    bool isMain = false;

    // The main camera, or nullptr (also when there is no render system).
    static Camera* main();
    // Enabled cameras on active objects, by depth (ties in enabling order).
    static std::vector<Camera*> allCameras();

    // Width / height of the drawn area unless set; resetAspect returns to that.
    float aspect() const;
    void setAspect(float aspect) { aspect_ = aspect; }
    void resetAspect() { aspect_.reset(); }

    // Size in pixels of the drawn area: the target texture's or the screen's, times rect.
    int pixelWidth() const;
    int pixelHeight() const;
    Rect pixelRect() const;

    // Transform of world points into camera space (the camera at the origin
    // looking along +z; the object's scale is ignored).
    Mat4 worldToCameraMatrix() const;
    Mat4 cameraToWorldMatrix() const;
    Mat4 projectionMatrix() const;

    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 screenToViewportPoint(Vec3 screen) const;
    Vec3 viewportToScreenPoint(Vec3 viewport) const;
    // The ray from the near plane through the point (z is ignored).
    Ray viewportPointToRay(Vec3 viewport) const;
    Ray screenPointToRay(Vec3 screen) const;

    // The six planes of the view volume (left, right, bottom, top, near, far), normals inwards.
    std::array<Plane, 6> calculateFrustumPlanes() const;
    Frustum frustum() const;
    // True unless the box lies wholly outside the view volume.
    bool isInFrustum(const Bounds& box) const;

    // Joins and leaves the render system's camera list (call these when overriding).
    void onEnable() override;
    void onDisable() override;

private:
    std::optional<float> aspect_;
};

}  // namespace engine
