#include "engine/math/Projection.hpp"

namespace engine {
namespace {

// Camera-space points on the near and far planes under the viewport point.
void cameraSpaceLine(const Mat4& projection, Vec2 viewport, Vec3& onNear, Vec3& onFar) {
    const Mat4 unproject = projection.inverse();
    const float nx = viewport.x * 2.0f - 1.0f;
    const float ny = viewport.y * 2.0f - 1.0f;
    onNear = unproject.multiplyPoint({nx, ny, -1.0f});
    onFar = unproject.multiplyPoint({nx, ny, 1.0f});
}

}  // namespace

Vec3 worldToViewport(const Mat4& worldToCamera, const Mat4& projection, Vec3 world) {
    const Vec3 camera = worldToCamera.multiplyPoint3x4(world);
    const Vec4 clip = projection * Vec4(camera, 1.0f);
    if (clip.w == 0.0f) return {0.5f, 0.5f, camera.z};  // the camera's own position
    const float nx = clip.x / clip.w;
    const float ny = clip.y / clip.w;
    return {(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, camera.z};
}

Vec3 viewportToWorld(const Mat4& worldToCamera, const Mat4& projection, Vec3 viewport) {
    // Along the line through the near and far points to the wanted depth;
    // this works for both projections and for a depth of 0.
    Vec3 onNear, onFar;
    cameraSpaceLine(projection, {viewport.x, viewport.y}, onNear, onFar);
    const float span = onFar.z - onNear.z;
    const float t = span != 0.0f ? (viewport.z - onNear.z) / span : 0.0f;
    const Vec3 camera = onNear + (onFar - onNear) * t;
    return worldToCamera.inverse().multiplyPoint3x4(camera);
}

Ray viewportPointToRay(const Mat4& worldToCamera, const Mat4& projection, Vec2 viewport) {
    Vec3 onNear, onFar;
    cameraSpaceLine(projection, viewport, onNear, onFar);
    const Mat4 cameraToWorld = worldToCamera.inverse();
    const Vec3 from = cameraToWorld.multiplyPoint3x4(onNear);
    const Vec3 to = cameraToWorld.multiplyPoint3x4(onFar);
    return Ray(from, to - from);
}

}  // namespace engine
