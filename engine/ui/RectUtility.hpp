#pragma once
#include <optional>

#include "engine/math/Mat4.hpp"
#include "engine/math/Ray.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"

namespace engine {

class RectTransform;

// What the interface needs of a camera to map screen points into the world:
// the camera's world-to-camera matrix (the inverse of its transform), its
// projection and the region of the screen it draws on. The render model
// supplies these (see UiSystem::setCameraViews).
struct CameraView {
    Mat4 worldToCamera;
    Mat4 projection;
    Rect pixelRect;  // pixels, origin bottom-left
};

// Conversions between screen points and user-interface rectangles. Without a
// camera, screen pixels are world x and y (overlay canvases lay out in
// pixels) and a screen point is the line along z through them; with one, it
// is the camera ray through the point. Either meets the rectangle's plane.

// The ray through the screen point; nullopt when the camera's pixel
// rectangle is empty.
std::optional<Ray> screenPointToRay(const CameraView& camera, Vec2 screen);

// Where the screen point meets the rectangle's plane, in world space; nullopt
// when the plane is edge-on, behind the camera, or the result is not finite.
std::optional<Vec3> screenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                       const CameraView* camera = nullptr);
// The same point in the rectangle's local space (x, y; the pivot is the origin).
std::optional<Vec2> screenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                       const CameraView* camera = nullptr);
// Whether the point falls inside rect() (min edges in, max edges out); false
// for an empty rectangle.
bool rectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen, const CameraView* camera = nullptr);

// A world point on the screen: pixels (x, y) and, with a camera, the depth in
// front of it (z; negative behind). Without a camera z is the world z.
Vec3 worldToScreenPoint(const CameraView* camera, Vec3 world);
// The centre of the rectangle on the screen.
Vec2 rectCenterOnScreen(const RectTransform& rect, const CameraView* camera = nullptr);

}  // namespace engine
