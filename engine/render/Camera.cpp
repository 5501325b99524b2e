/*
 * Converts points between world, viewport and screen space for a camera, and builds the matrices,
 * rays and frustum this needs. Results are computed on demand from the camera's settings, its
 * transform and the size of its draw target, so a changed setting takes effect on the next call.
 * World points pass through the view and projection matrices to the viewport, then through
 * pixelRect to pixels; the reverse path undoes these steps in the opposite order. Enabling and
 * disabling keep the render system's camera list up to date, which the static lookups read.
 */
#include "engine/render/Camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/Projection.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/Screen.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::Camera, "engine.Camera", engine::Behaviour) {}

namespace {

// The area the camera draws into, in pixels, before its rect is applied.
void targetSize(const Camera& camera, float& width, float& height) {
    if (camera.targetTexture) {
        width = static_cast<float>(camera.targetTexture->width());
        height = static_cast<float>(camera.targetTexture->height());
        return;
    }
    if (RenderSystem* render = renderOrNull()) {
        width = static_cast<float>(render->screen().width());
        height = static_cast<float>(render->screen().height());
        return;
    }
    // With neither a texture nor a render system, a default-constructed Screen still supplies a
    // size for the pixel maths.
    const Screen fallback;
    width = static_cast<float>(fallback.width());
    height = static_cast<float>(fallback.height());
}

// Clips by edges, not by size: x edges 0.5 and 1.5 become 0.5 and 1, leaving a width of 0.5. A max
// edge below its min edge is raised to it, so the result can be empty but never has a negative
// size.
Rect clampedRect(const Rect& r) {
    const float x0 = std::clamp(r.xMin(), 0.0f, 1.0f), x1 = std::clamp(r.xMax(), 0.0f, 1.0f);
    const float y0 = std::clamp(r.yMin(), 0.0f, 1.0f), y1 = std::clamp(r.yMax(), 0.0f, 1.0f);
    return Rect::minMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

}  // namespace

Camera* Camera::main() {
    RenderSystem* render = renderOrNull();
    return render ? render->mainCamera() : nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    RenderSystem* render = renderOrNull();
    return render ? render->cameras() : std::vector<Camera*>{};
}

void Camera::onEnable() {
    if (RenderSystem* render = renderOrNull()) render->addCamera(*this);
}

void Camera::onDisable() {
    if (RenderSystem* render = renderOrNull()) render->removeCamera(*this);
}

Rect Camera::pixelRect() const {
    float w = 0.0f, h = 0.0f;
    targetSize(*this, w, h);
    const Rect r = clampedRect(rect);
    return Rect(r.x * w, r.y * h, r.width * w, r.height * h);
}

// The cast drops the fraction: a quarter of a 1022 pixel wide target is 255.5, reported as 255.
int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width); }

int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height); }

float Camera::aspect() const {
    // An override is returned as it was set; projectionMatrix does the checking for unusable
    // values.
    if (aspect_) return *aspect_;
    const Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Mat4 Camera::cameraToWorldMatrix() const {
    // Unit scale leaves only rotation and translation, so distances in camera space equal world
    // distances.
    return Mat4::trs(transform().position(), transform().rotation(), Vec3::one());
}

Mat4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().inverse(); }

Mat4 Camera::projectionMatrix() const {
    // Degenerate settings would give a singular matrix; keep the volume valid.
    float nearPlane = nearClipPlane;
    float farPlane = farClipPlane;
    float a = aspect();
    // Written as a negated test so that NaN, which fails every comparison, is caught along with
    // zero and negative values.
    if (!(a > 0.0f) || !std::isfinite(a)) a = 1.0f;
    if (orthographic) {
        // An orthographic near plane may be zero or negative, so only the order is enforced: near
        // 5 and far 5 give far 5.01.
        if (!(farPlane > nearPlane)) farPlane = nearPlane + 0.01f;
        const float size = orthographicSize != 0.0f ? orthographicSize : 1e-5f;
        return Mat4::orthographic(-size * a, size * a, -size, size, nearPlane, farPlane);
    }
    // Perspective needs a near plane in front of the eye. It is corrected before the far plane,
    // whose check depends on it: near 0 and far 0 become 0.01 and 0.02.
    if (!(nearPlane > 0.0f)) nearPlane = 0.01f;
    if (!(farPlane > nearPlane)) farPlane = nearPlane + 0.01f;
    // Clamping would let NaN through, so a non-finite angle is replaced first.
    const float fov = std::clamp(std::isfinite(fieldOfView) ? fieldOfView : 60.0f, 1e-5f, 179.0f);
    return Mat4::perspective(fov, a, nearPlane, farPlane);
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    return engine::worldToViewport(worldToCameraMatrix(), projectionMatrix(), world);
}

Vec3 Camera::viewportToWorldPoint(Vec3 viewport) const {
    return engine::viewportToWorld(worldToCameraMatrix(), projectionMatrix(), viewport);
}

Vec3 Camera::viewportToScreenPoint(Vec3 viewport) const {
    const Rect r = pixelRect();
    // With a rect starting at pixel 400 and 400 wide, viewport x 0.5 lands on pixel 600.
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vec3 Camera::screenToViewportPoint(Vec3 screen) const {
    const Rect r = pixelRect();
    // An empty rect has no inverse mapping, so its axis yields 0 instead of a division by zero.
    const float vx = r.width > 0.0f ? (screen.x - r.x) / r.width : 0.0f;
    const float vy = r.height > 0.0f ? (screen.y - r.y) / r.height : 0.0f;
    return {vx, vy, screen.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }

Vec3 Camera::screenToWorldPoint(Vec3 screen) const { return viewportToWorldPoint(screenToViewportPoint(screen)); }

Ray Camera::viewportPointToRay(Vec3 viewport) const {
    return engine::viewportPointToRay(worldToCameraMatrix(), projectionMatrix(), {viewport.x, viewport.y});
}

Ray Camera::screenPointToRay(Vec3 screen) const { return viewportPointToRay(screenToViewportPoint(screen)); }

// Projection times view maps straight from world space, so the planes come out in world space and
// boxes can be tested untransformed.
Frustum Camera::frustum() const { return Frustum::fromMatrix(projectionMatrix() * worldToCameraMatrix()); }

std::array<Plane, 6> Camera::calculateFrustumPlanes() const { return frustum().planes; }

// Rebuilds the frustum on each call; to test many boxes, take frustum() once and reuse it.
bool Camera::isInFrustum(const Bounds& box) const { return frustum().intersects(box); }

}  // namespace engine
