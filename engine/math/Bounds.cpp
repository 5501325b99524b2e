#include "engine/math/Bounds.hpp"

#include <utility>

namespace engine {

std::optional<float> Bounds::intersectRay(const Ray& ray) const {
    // Slab test: the ray is inside the box between the last entry and the
    // first exit over the three axes.
    const Vec3 lo = min(), hi = max();
    float enter = 0.0f;
    float exit = kInfinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis];
        const float d = ray.direction[axis];
        if (d == 0.0f) {
            if (o < lo[axis] || o > hi[axis]) return std::nullopt;
            continue;
        }
        float t0 = (lo[axis] - o) / d;
        float t1 = (hi[axis] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) enter = t0;
        if (t1 < exit) exit = t1;
        if (enter > exit) return std::nullopt;
    }
    return enter;
}

}  // namespace engine
