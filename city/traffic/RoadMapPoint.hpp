#pragma once
#include <limits>
#include <vector>

#include "engine/math/Vec3.hpp"

namespace Game {

// A link of a baked road point: the linked point's index in the same map,
// and the width (m) of the spacer between the two directions' lanes.
struct RoadMapLink {
    int index = -1;
    float SpacerLineWidth = 0.0f;
};

// One point of a baked road graph (car roads or sidewalks). Its index in the
// map is its identity; every link has its reverse in the linked point.
struct RoadMapPoint {
    engine::Vec3 Point;
    std::vector<RoadMapLink> links;
    // Lanes per direction, numbered from 1 next to the spacer.
    int LineCount = 1;
    // km/h; the largest float means no limit.
    float SpeedLimit = std::numeric_limits<float>::max();
};

// A baked road graph: its points in index order.
struct RoadMap {
    std::vector<RoadMapPoint> Points;

    int Count() const { return static_cast<int>(Points.size()); }
    // The point of an index in [0, Count()); nullptr outside.
    const RoadMapPoint* Item(int index) const {
        return index >= 0 && index < Count() ? &Points[static_cast<std::size_t>(index)] : nullptr;
    }
};

}  // namespace Game
