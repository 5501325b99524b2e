#include "engine/math/Frustum.hpp"

namespace engine {
namespace {

// Plane a*x + b*y + c*z + d >= 0 from a row combination, scaled to a unit normal.
Plane planeFromRow(Vec4 row) {
    Plane p;
    const Vec3 n = row.xyz();
    const float mag = n.magnitude();
    if (mag <= 0.0f) {
        p.normal = Vec3::zero();
        p.distance = row.w;
        return p;
    }
    p.normal = n / mag;
    p.distance = row.w / mag;
    return p;
}

}  // namespace

Frustum Frustum::fromMatrix(const Mat4& vp) {
    // A clip-space point is inside when -w <= x, y, z <= w; each inequality is
    // a plane in the matrix's input space (w row plus or minus the axis row).
    const Vec4 rx = vp.row(0), ry = vp.row(1), rz = vp.row(2), rw = vp.row(3);
    Frustum f;
    f.planes[Left] = planeFromRow(rw + rx);
    f.planes[Right] = planeFromRow(rw - rx);
    f.planes[Bottom] = planeFromRow(rw + ry);
    f.planes[Top] = planeFromRow(rw - ry);
    f.planes[Near] = planeFromRow(rw + rz);
    f.planes[Far] = planeFromRow(rw - rz);
    return f;
}

bool Frustum::contains(Vec3 p) const {
    for (const Plane& plane : planes) {
        if (plane.signedDistance(p) < 0.0f) return false;
    }
    return true;
}

bool Frustum::intersects(const Bounds& box) const { return testPlanesAABB(planes, box); }

bool testPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& box) {
    for (const Plane& plane : planes) {
        // Distance of the box corner furthest along the normal.
        const Vec3 n = plane.normal;
        const float reach =
            std::fabs(n.x) * box.extents.x + std::fabs(n.y) * box.extents.y + std::fabs(n.z) * box.extents.z;
        if (plane.signedDistance(box.center) + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
