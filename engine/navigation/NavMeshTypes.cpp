/*
 * Sums a path's corner distances and resets a path to Invalid with no corners, polygons or mesh
 * key.
 */
#include "engine/navigation/NavMeshTypes.hpp"

namespace engine {

float NavMeshPath::length() const {
    float sum = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) sum += distance(corners[i - 1], corners[i]);
    return sum;
}

void NavMeshPath::clear() {
    status = NavMeshPathStatus::Invalid;
    corners.clear();
    polygons_.clear();
    meshKey_ = 0;
}

}  // namespace engine
