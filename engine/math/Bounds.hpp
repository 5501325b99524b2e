#pragma once
// Axis-aligned box given by its centre and extents (half its size). All
// containment and intersection tests are inclusive of the faces.
#include <optional>

#include "engine/math/Ray.hpp"
#include "engine/math/Vec3.hpp"

namespace engine {

struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size, each component >= 0 for a proper box

    constexpr Bounds() = default;
    // size is the full edge lengths.
    constexpr Bounds(Vec3 center_, Vec3 size) : center(center_), extents(size * 0.5f) {}
    static constexpr Bounds fromMinMax(Vec3 min, Vec3 max) {
        Bounds b;
        b.setMinMax(min, max);
        return b;
    }

    constexpr Vec3 size() const { return extents * 2.0f; }
    constexpr Vec3 min() const { return center - extents; }
    constexpr Vec3 max() const { return center + extents; }
    constexpr void setSize(Vec3 size) { extents = size * 0.5f; }
    constexpr void setMinMax(Vec3 min, Vec3 max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // True when p is inside or on a face.
    constexpr bool contains(Vec3 p) const {
        const Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // The point of the box nearest to p (p itself when inside).
    constexpr Vec3 closestPoint(Vec3 p) const { return engine::max(min(), engine::min(p, max())); }
    // Squared distance from p to the box; 0 inside.
    constexpr float sqrDistance(Vec3 p) const { return (p - closestPoint(p)).sqrMagnitude(); }
    // True when the boxes touch or overlap.
    constexpr bool intersects(const Bounds& o) const {
        const Vec3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
        return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
    }
    // Distance along the ray to the first point of the box (0 when the origin
    // is inside); nullopt for a miss.
    std::optional<float> intersectRay(const Ray& ray) const;

    // Grows the box to include p.
    constexpr void encapsulate(Vec3 p) { setMinMax(engine::min(min(), p), engine::max(max(), p)); }
    // Grows the box to include all of o.
    constexpr void encapsulate(const Bounds& o) { setMinMax(engine::min(min(), o.min()), engine::max(max(), o.max())); }
    // Grows the size by amount along every axis (extents by half of it).
    constexpr void expand(float amount) { extents += Vec3(amount, amount, amount) * 0.5f; }
    constexpr void expand(Vec3 amount) { extents += amount * 0.5f; }

    constexpr bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
};

}  // namespace engine
