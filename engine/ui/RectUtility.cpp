/*
 * Maps screen points onto the planes of rectangles, and world points back to the screen. The first
 * direction is a chain: the containment test asks for the local point, which asks for the world
 * point, which asks for a ray when there is a camera. An empty result at one step passes up
 * through the rest and ends as nullopt, or as false for containment.
 */
#include "engine/ui/RectUtility.hpp"

#include <cmath>

#include "engine/math/Projection.hpp"
#include "engine/scene/RectTransform.hpp"

namespace engine {
namespace {

// Below this the line of sight runs almost along the plane, and dividing by the value would throw
// the hit far away.
constexpr float kEdgeOn = 1e-6f;

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

std::optional<Ray> screenPointToRay(const CameraView& camera, Vec2 screen) {
    const Rect& r = camera.pixelRect;
    // The negated comparisons also refuse a NaN size, before the divisions below.
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) return std::nullopt;
    const Vec2 viewport{(screen.x - r.x) / r.width, (screen.y - r.y) / r.height};
    return viewportPointToRay(camera.worldToCamera, camera.projection, viewport);
}

std::optional<Vec3> screenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                       const CameraView* camera) {
    const Vec3 origin = rect.position();
    const Vec3 normal = rect.forward();
    Vec3 hit;
    if (!camera) {
        // The line (screen.x, screen.y, z) for every z.
        if (std::fabs(normal.z) < kEdgeOn) return std::nullopt;
        // Solves dot(normal, hit - origin) = 0 for z. With origin 0, normal (0, 0.6, 0.8) and
        // screen (0, 4), z is -(0.6 * 4) / 0.8 = -3.
        const float z = origin.z - (normal.x * (screen.x - origin.x) + normal.y * (screen.y - origin.y)) / normal.z;
        hit = Vec3{screen.x, screen.y, z};
    } else {
        const std::optional<Ray> ray = screenPointToRay(*camera, screen);
        if (!ray) return std::nullopt;
        const float along = dot(normal, ray->direction);
        if (std::fabs(along) < kEdgeOn) return std::nullopt;
        const float t = dot(normal, origin - ray->origin) / along;
        // A negative t lies behind the ray's start; a NaN t fails this test too.
        if (!(t >= 0.0f)) return std::nullopt;
        hit = ray->getPoint(t);
    }
    if (!finite(hit)) return std::nullopt;
    return hit;
}

std::optional<Vec2> screenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                       const CameraView* camera) {
    const std::optional<Vec3> world = screenPointToWorldPointInRectangle(rect, screen, camera);
    if (!world) return std::nullopt;
    const Vec3 local = rect.inverseTransformPoint(*world);
    if (!finite(local)) return std::nullopt;
    return Vec2{local.x, local.y};
}

bool rectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen, const CameraView* camera) {
    const std::optional<Vec2> local = screenPointToLocalPointInRectangle(rect, screen, camera);
    return local && rect.rect().contains(*local);
}

Vec3 worldToScreenPoint(const CameraView* camera, Vec3 world) {
    if (!camera) return world;
    const Vec3 v = worldToViewport(camera->worldToCamera, camera->projection, world);
    const Rect& r = camera->pixelRect;
    // The viewport fraction is scaled into the pixel rectangle: v.x = 0.5 with r.x = 100 and
    // r.width = 800 gives pixel 500.
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec2 rectCenterOnScreen(const RectTransform& rect, const CameraView* camera) {
    const Rect r = rect.rect();
    // Takes the middle of the local rectangle, not the pivot: x = -20 with width 100 gives 30.
    const Vec3 world = rect.transformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f});
    const Vec3 s = worldToScreenPoint(camera, world);
    return {s.x, s.y};
}

}  // namespace engine
