#include "engine/physics/PrimitiveCasts.hpp"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

// --- frames

Vec3 toLocal(const ShapeFrame& f, Vec3 worldPoint) {
    const Vec3 r = worldPoint - f.centre;
    return {dot(r, f.axes[0]), dot(r, f.axes[1]), dot(r, f.axes[2])};
}
Vec3 directionToLocal(const ShapeFrame& f, Vec3 v) { return {dot(v, f.axes[0]), dot(v, f.axes[1]), dot(v, f.axes[2])}; }
Vec3 directionToWorld(const ShapeFrame& f, Vec3 v) { return f.axes[0] * v.x + f.axes[1] * v.y + f.axes[2] * v.z; }
Vec3 toWorld(const ShapeFrame& f, Vec3 local) { return f.centre + directionToWorld(f, local); }

// Unit length, or `fallback` for a vector too short to point anywhere.
Vec3 unitOr(Vec3 v, Vec3 fallback) {
    const float length = v.magnitude();
    return length > 0.0f ? v / length : fallback;
}

// The hit of a sphere that already touches the shape at the origin.
PrimitiveHit atOrigin(Vec3 origin, Vec3 direction) { return {0.0f, origin, -direction}; }

// --- local-space building blocks; each takes an origin outside its shape

// First entry of the ray into a ball around `centre`, or none (also when
// the ball lies behind the origin). The ray's closest approach is found
// first, so far origins keep their precision.
std::optional<float> enterBall(Vec3 o, Vec3 d, Vec3 centre, float r) {
    const Vec3 m = o - centre;
    const float b = dot(m, d);
    const Vec3 closest = m - d * b;  // from the centre to the ray's nearest point
    const float disc = r * r - closest.sqrMagnitude();
    if (disc < 0.0f) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    if (t < 0.0f) return std::nullopt;
    return t;
}

// First entry into the capsule whose cap centres are centre -+ halfSegment
// along `axis`: the side of its cylinder between the caps, or a cap's ball.
std::optional<float> enterCapsule(Vec3 o, Vec3 d, Vec3 centre, int axis, float halfSegment, float r) {
    std::optional<float> best;
    auto keep = [&best](std::optional<float> t) {
        if (t && (!best || *t < *best)) best = t;
    };
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const Vec3 m = o - centre;
    const float du = d[u], dv = d[v], mu = m[u], mv = m[v];
    const float a = du * du + dv * dv;  // the ray's speed across the axis, squared
    if (a > 1e-12f) {
        const float b = mu * du + mv * dv;
        const float cu = mu - du * (b / a), cv = mv - dv * (b / a);  // closest approach to the axis line
        const float disc = a * (r * r - (cu * cu + cv * cv));
        if (disc >= 0.0f) {
            const float t = (-b - std::sqrt(disc)) / a;
            const float along = m[axis] + d[axis] * t;
            if (t >= 0.0f && along >= -halfSegment && along <= halfSegment) keep(t);
        }
    }
    Vec3 cap = centre;
    cap[axis] = centre[axis] - halfSegment;
    keep(enterBall(o, d, cap, r));
    cap[axis] = centre[axis] + halfSegment;
    keep(enterBall(o, d, cap, r));
    return best;
}

float squaredDistanceToSegment(Vec3 p, Vec3 centre, int axis, float halfSegment) {
    Vec3 nearest = centre;
    nearest[axis] = std::clamp(p[axis], centre[axis] - halfSegment, centre[axis] + halfSegment);
    return (p - nearest).sqrMagnitude();
}

Vec3 clampToBox(Vec3 p, Vec3 h) {
    return {std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y), std::clamp(p.z, -h.z, h.z)};
}

// Slab test against the box [-e, e]: the entry time (0 when the origin is
// inside) and the axis entered through (-1 when inside), or none.
struct SlabEntry {
    float t = 0.0f;
    int axis = -1;
};
std::optional<SlabEntry> enterSlabs(Vec3 o, Vec3 d, Vec3 e, float maxDistance) {
    SlabEntry entry;
    float exit = maxDistance;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.0f) {
            if (o[i] < -e[i] || o[i] > e[i]) return std::nullopt;
            continue;
        }
        float t0 = (-e[i] - o[i]) / d[i];
        float t1 = (e[i] - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > entry.t) {
            entry.t = t0;
            entry.axis = i;
        }
        exit = std::min(exit, t1);
        if (entry.t > exit) return std::nullopt;
    }
    return entry;
}

}  // namespace

std::optional<PrimitiveHit> castAgainstBox(Vec3 origin, Vec3 direction, float maxDistance, float radius,
                                           const ShapeFrame& frame, Vec3 h) {
    const Vec3 o = toLocal(frame, origin);
    const Vec3 d = directionToLocal(frame, direction);
    const Vec3 nearest = clampToBox(o, h);
    if (radius > 0.0f && (o - nearest).sqrMagnitude() <= radius * radius) return atOrigin(origin, direction);

    if (radius <= 0.0f) {
        // A ray: the box's own faces; one that starts inside does not hit.
        const auto entry = enterSlabs(o, d, h, maxDistance);
        if (!entry || entry->axis < 0) return std::nullopt;
        Vec3 n;
        n[entry->axis] = d[entry->axis] < 0.0f ? 1.0f : -1.0f;
        return PrimitiveHit{entry->t, origin + direction * entry->t, directionToWorld(frame, n)};
    }

    // A sphere: the box grown by the radius with rounded edges and corners.
    // Find where the ray enters the grown box, then see which part of the
    // rounded shape that point lies against: a face, an edge or a corner.
    const Vec3 grown = h + Vec3(radius, radius, radius);
    const auto entry = enterSlabs(o, d, grown, maxDistance);
    if (!entry) return std::nullopt;
    float t = entry->t;
    const Vec3 p = o + d * t;
    int outside = 0;
    bool beyond[3] = {false, false, false};
    Vec3 corner;  // per axis, the face of the box p lies beyond
    for (int i = 0; i < 3; ++i) {
        if (p[i] < -h[i] || p[i] > h[i]) {
            corner[i] = p[i] < 0.0f ? -h[i] : h[i];
            beyond[i] = true;
            ++outside;
        }
    }
    if (outside >= 2) {
        // Against an edge (two axes beyond) the capsule along that edge
        // decides; against a corner (three), the nearest of the three
        // capsules along the edges that meet there.
        std::optional<float> best;
        for (int along = 0; along < 3; ++along) {
            if (outside == 2 && beyond[along]) continue;
            Vec3 centre = corner;
            centre[along] = 0.0f;
            const auto hit = enterCapsule(o, d, centre, along, h[along], radius);
            if (hit && (!best || *hit < *best)) best = hit;
        }
        if (!best || *best > maxDistance) return std::nullopt;
        t = *best;
    }
    const Vec3 centreAtHit = o + d * t;
    const Vec3 contact = clampToBox(centreAtHit, h);
    Vec3 fallback;
    if (entry->axis >= 0) fallback[entry->axis] = d[entry->axis] < 0.0f ? 1.0f : -1.0f;
    const Vec3 n = unitOr(centreAtHit - contact, fallback);
    return PrimitiveHit{t, toWorld(frame, contact), directionToWorld(frame, n)};
}

std::optional<PrimitiveHit> castAgainstSphere(Vec3 origin, Vec3 direction, float maxDistance, float radius,
                                              const ShapeFrame& frame, float shapeRadius) {
    const Vec3 m = origin - frame.centre;
    const float reach = shapeRadius + std::max(radius, 0.0f);
    if (m.sqrMagnitude() <= reach * reach) {
        if (radius > 0.0f) return atOrigin(origin, direction);
        return std::nullopt;  // a ray from inside
    }
    const auto t = enterBall(origin, direction, frame.centre, reach);
    if (!t || *t > maxDistance) return std::nullopt;
    const Vec3 n = unitOr(origin + direction * *t - frame.centre, -direction);
    return PrimitiveHit{*t, frame.centre + n * shapeRadius, n};
}

std::optional<PrimitiveHit> castAgainstCapsule(Vec3 origin, Vec3 direction, float maxDistance, float radius,
                                               const ShapeFrame& frame, int axis, float halfSegment,
                                               float shapeRadius) {
    const Vec3 o = toLocal(frame, origin);
    const Vec3 d = directionToLocal(frame, direction);
    const float reach = shapeRadius + std::max(radius, 0.0f);
    if (squaredDistanceToSegment(o, {}, axis, halfSegment) <= reach * reach) {
        if (radius > 0.0f) return atOrigin(origin, direction);
        return std::nullopt;
    }
    const auto t = enterCapsule(o, d, {}, axis, halfSegment, reach);
    if (!t || *t > maxDistance) return std::nullopt;
    const Vec3 centreAtHit = o + d * *t;
    Vec3 onAxis;
    onAxis[axis] = std::clamp(centreAtHit[axis], -halfSegment, halfSegment);
    const Vec3 n = unitOr(centreAtHit - onAxis, -d);
    return PrimitiveHit{*t, toWorld(frame, onAxis + n * shapeRadius), directionToWorld(frame, n)};
}

}  // namespace engine::detail
