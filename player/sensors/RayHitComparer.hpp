#pragma once
#include "engine/physics/QueryTypes.hpp"

namespace Game {

// Orders ray hits by distance, nearer first.
struct RayHitComparer {
    // Negative when x is nearer, positive when y is, 0 when equally far.
    int Compare(const engine::RaycastHit& x, const engine::RaycastHit& y) const {
        if (x.distance < y.distance) return -1;
        if (y.distance < x.distance) return 1;
        return 0;
    }
    // For std::sort: whether x comes before y.
    bool operator()(const engine::RaycastHit& x, const engine::RaycastHit& y) const { return Compare(x, y) < 0; }
};

}  // namespace Game
