#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vec3.hpp"

namespace engine {

class Navigation;
class NavMeshAgent;
namespace detail {
struct NavigationImpl;
}  // namespace detail

// A point found on the navigation mesh.
struct NavMeshHit {
    Vec3 position;  // on the mesh surface
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;   // from the query point (raycast: from the start)
    std::uint32_t mask = 0;  // the bit of the area there (1 << area)
    int area = -1;           // the area index there
};

// How far a path gets.
enum class NavMeshPathStatus : std::uint8_t {
    Complete,  // it ends at the destination
    Partial,   // the destination cannot be reached; it ends at the nearest reachable point
    Invalid,   // no path: a point off the mesh, not finite, or no mesh
};

// A path over the mesh. Filled by the path queries, reusing its storage, so a
// path kept between queries allocates nothing once it has grown.
class NavMeshPath {
public:
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    // The turning points from the start to the end, both included; empty
    // when Invalid.
    std::vector<Vec3> corners;

    // Sum of the corner-to-corner distances; 0 for fewer than two corners.
    float length() const;
    void clear();

private:
    friend class Navigation;
    friend class NavMeshAgent;
    friend struct detail::NavigationImpl;
    // The polygons it crosses on the mesh it was made on (mesh id and
    // version), so that an agent can take it over as it is.
    std::vector<std::uint32_t> polygons_;
    std::uint64_t meshKey_ = 0;
};

// What samplePathPosition finds ahead on an agent's path.
struct NavMeshPathSample {
    // True when the path entered an area outside the mask before maxDistance;
    // the position is then where it enters it.
    bool stoppedEarly = false;
    Vec3 position;
    // The bit of the area at the position (the area entered, when stopped early).
    std::uint32_t mask = 0;
    // Path distance from the agent to the position.
    float distance = 0.0f;
};

}  // namespace engine
