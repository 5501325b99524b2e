/*
 * Solves segment crossings with 2D cross products, and finds where a segment meets a rectangle by
 * running that test on its four edges.
 */
#include "foundation/common/FastMath.hpp"

namespace Game::Tools {

bool FastMath::Intersects(engine::Vec3& intersection, engine::Vec3 a1, engine::Vec3 a2, engine::Vec3 b1,
                          engine::Vec3 b2) {
    intersection = engine::Vec3::zero();
    const engine::Vec3 d = a2 - a1;
    const engine::Vec3 e = b2 - b1;
    // Zero when the directions are parallel, which includes overlapping collinear segments and
    // segments of zero length; the divisions below rely on this exit.
    const float c = d.x * e.y - d.y * e.x;
    if (c == 0.0f) return false;
    const engine::Vec3 f = b1 - a1;
    // t and u are the fractions along a1-a2 and b1-b2, and both must lie in [0, 1], so touching
    // end points count. For (0,0)-(4,0) against (1,-1)-(1,3), c is 16 and t and u are both 0.25,
    // giving the point (1,0).
    const float t = (f.x * e.y - f.y * e.x) / c;
    if (t < 0.0f || t > 1.0f) return false;
    const float u = (d.y * f.x - d.x * f.y) / c;
    if (u < 0.0f || u > 1.0f) return false;
    intersection = a1 + (a2 - a1) * t;
    return true;
}

engine::Vec3 FastMath::LineIntersectionRect(engine::Vec3 start, engine::Vec3 end, const engine::Rect& rect) {
    const float xMin = rect.xMin(), xMax = rect.xMax(), yMin = rect.yMin(), yMax = rect.yMax();
    const engine::Vec3 edges[4][2] = {
        {{xMax, yMin, 0.0f}, {xMax, yMax, 0.0f}},  // right
        {{xMin, yMin, 0.0f}, {xMin, yMax, 0.0f}},  // left
        {{xMin, yMax, 0.0f}, {xMax, yMax, 0.0f}},  // top
        {{xMin, yMin, 0.0f}, {xMax, yMin, 0.0f}},  // bottom
    };
    for (const auto& edge : edges) {
        engine::Vec3 hit;
        // Edge order decides, not distance from start: a segment crossing from left to right
        // yields the point on the right edge.
        if (Intersects(hit, start, end, edge[0], edge[1])) return hit;
    }
    return engine::Vec3::zero();
}

bool FastMath::PointInRect(engine::Vec3 point, const engine::Rect& rect) {
    return point.x >= rect.xMin() && point.x <= rect.xMax() && point.y >= rect.yMin() && point.y <= rect.yMax();
}

engine::Vec3 FastMath::SetVectorLength(engine::Vec3 vector, float size) {
    if (vector.magnitude() <= 0.00001f) return engine::Vec3::zero();
    return vector.normalized() * size;
}

}  // namespace Game::Tools
