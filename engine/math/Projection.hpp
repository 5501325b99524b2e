#pragma once
// Conversions between world space and a camera's viewport.
//
// worldToCamera is the inverse of the camera's transform (the camera looks
// along its +z); projection is a Mat4::perspective or Mat4::orthographic
// matrix. Viewport points are (x, y, depth): x and y in [0, 1] across the
// visible area from the bottom-left corner, depth the distance in front of the
// camera along its forward axis (negative behind it).
#include "engine/math/Mat4.hpp"
#include "engine/math/Ray.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"

namespace engine {

Vec3 worldToViewport(const Mat4& worldToCamera, const Mat4& projection, Vec3 world);
// Inverse of worldToViewport; viewport.z is the depth in front of the camera.
Vec3 viewportToWorld(const Mat4& worldToCamera, const Mat4& projection, Vec3 viewport);
// Ray from the near plane through the viewport point, in world space.
Ray viewportPointToRay(const Mat4& worldToCamera, const Mat4& projection, Vec2 viewport);

}  // namespace engine
