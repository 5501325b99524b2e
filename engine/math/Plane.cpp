/*
 * Builds planes from points and normals and finds where a ray meets one.
 */
#include "engine/math/Plane.hpp"

namespace engine {

Plane Plane::fromPointNormal(Vec3 point, Vec3 normal) {
    Plane p;
    p.normal = normal.normalized();
    p.distance = -dot(p.normal, point);
    return p;
}

Plane Plane::fromPoints(Vec3 a, Vec3 b, Vec3 c) {
    Plane p;
    p.normal = cross(b - a, c - a).normalized();
    p.distance = -dot(p.normal, a);
    return p;
}

std::optional<float> Plane::raycast(const Ray& ray) const {
    const float along = dot(ray.direction, normal);
    // From height 5 above the plane y = 0, looking straight down, toPlane is -5 and along is -1,
    // so enter is 5.
    const float toPlane = -dot(ray.origin, normal) - distance;
    if (mathf::approximately(along, 0.0f)) return std::nullopt;
    const float enter = toPlane / along;
    if (enter < 0.0f) return std::nullopt;
    return enter;
}

}  // namespace engine
