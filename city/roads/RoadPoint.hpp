#pragma once
#include <vector>

#include "city/roads/RoadMapPoint.hpp"
#include "engine/math/Vec3.hpp"

namespace Game {

struct RoadPoint;

// A link of the bake's working graph.
struct RoadLink {
    RoadPoint* Link = nullptr;
    float SpacerLineWidth = 0.0f;
};

// A point of the bake's working graph: a node's point or one inserted to
// split a long segment. Owned by the RoadMapPreprocessor that made it.
struct RoadPoint {
    engine::Vec3 Point;
    std::vector<RoadLink> RoadLinks;
    int LineCount = 1;
    float SpeedLimit = RoadMapPoint::NoSpeedLimit;

    // The width of the first link whose target is `point` (the same
    // object); 0 when there is none.
    float GetSpaceLineWidthToNode(const RoadPoint* point) const {
        for (const RoadLink& link : RoadLinks)
            if (link.Link == point) return link.SpacerLineWidth;
        return 0.0f;
    }
};

}  // namespace Game
