#pragma once
// Infinite plane: the points p with dot(normal, p) + distance == 0. The
// normal is unit length and points to the plane's positive side.
#include <optional>

#include "engine/math/Ray.hpp"
#include "engine/math/Vec3.hpp"

namespace engine {

struct Plane {
    Vec3 normal = Vec3::up();
    float distance = 0.0f;  // signed distance of the origin from the plane

    constexpr Plane() = default;
    // normal is normalised.
    Plane(Vec3 normal_, float distance_) : normal(normal_.normalized()), distance(distance_) {}
    // Plane through point with the given normal (normalised).
    static Plane fromPointNormal(Vec3 point, Vec3 normal);
    // Plane through a, b and c; the normal is cross(b - a, c - a) normalised
    // (zero for collinear points, which gives a degenerate plane).
    static Plane fromPoints(Vec3 a, Vec3 b, Vec3 c);

    // Positive on the normal's side.
    constexpr float signedDistance(Vec3 p) const { return dot(normal, p) + distance; }
    // True on the normal's side (strictly).
    constexpr bool getSide(Vec3 p) const { return signedDistance(p) > 0.0f; }
    constexpr bool sameSide(Vec3 a, Vec3 b) const {
        const float da = signedDistance(a), db = signedDistance(b);
        return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
    }
    constexpr Vec3 closestPoint(Vec3 p) const { return p - normal * signedDistance(p); }
    // The same plane facing the other way.
    constexpr Plane flipped() const {
        Plane r;
        r.normal = -normal;
        r.distance = -distance;
        return r;
    }

    // Distance along the ray to the plane; nullopt when the ray is parallel to
    // the plane or points away from it.
    std::optional<float> raycast(const Ray& ray) const;
};

}  // namespace engine
