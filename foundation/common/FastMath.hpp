#pragma once
#include "engine/math/Rect.hpp"
#include "engine/math/Vec3.hpp"

namespace Game::Tools {

// 2D geometry in the x-y plane.
class FastMath {
public:
    // Intersection of segment a1-a2 with segment b1-b2 in x and y; parallel
    // segments do not intersect. On a hit `intersection` is a1 + (a2 - a1) * t
    // (z follows the first segment); otherwise the zero vector.
    static bool Intersects(engine::Vec3& intersection, engine::Vec3 a1, engine::Vec3 a2, engine::Vec3 b1,
                           engine::Vec3 b2);
    // The first intersection of the segment with the rectangle's edges, tried
    // right, left, top, bottom; the zero vector when there is none.
    static engine::Vec3 LineIntersectionRect(engine::Vec3 start, engine::Vec3 end, const engine::Rect& rect);
    // x and y inside the rectangle, edges included.
    static bool PointInRect(engine::Vec3 point, const engine::Rect& rect);
    // The vector scaled to length size; zero for a vector of length 0.00001 or less.
    static engine::Vec3 SetVectorLength(engine::Vec3 vector, float size);
};

}  // namespace Game::Tools
