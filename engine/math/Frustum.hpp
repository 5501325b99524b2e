#pragma once
// The six planes of a camera's view volume, normals pointing inwards.
#include <array>

#include "engine/math/Bounds.hpp"
#include "engine/math/Mat4.hpp"
#include "engine/math/Plane.hpp"

namespace engine {

struct Frustum {
    enum Side { Left = 0, Right, Bottom, Top, Near, Far };
    std::array<Plane, 6> planes;  // indexed by Side; inside is the positive side of all six

    // Planes of the volume that viewProjection (projection * worldToCamera)
    // maps into the clip cube. Planes come out in world space.
    static Frustum fromMatrix(const Mat4& viewProjection);

    // True when p is inside or on the boundary.
    bool contains(Vec3 p) const;
    // True unless the box lies wholly outside one plane. Conservative: a box
    // near a corner of the volume may be reported although it is just outside.
    bool intersects(const Bounds& box) const;
};

// Free form of the same operations.
inline std::array<Plane, 6> calculateFrustumPlanes(const Mat4& viewProjection) {
    return Frustum::fromMatrix(viewProjection).planes;
}
bool testPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& box);

}  // namespace engine
