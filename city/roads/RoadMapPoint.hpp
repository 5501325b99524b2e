#pragma once
#include <limits>
#include <tuple>
#include <vector>

#include "engine/io/JsonFields.hpp"
#include "engine/math/Vec3.hpp"

namespace Game {

// A link of a baked road point: the linked point's index in the same map,
// and the width (m) of the spacer between the two directions' lanes,
// measured from the line joining the two points.
struct RoadMapLink {
    int index = -1;
    float SpacerLineWidth = 0.0f;

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(RoadMapLink, index), ENGINE_FIELD(RoadMapLink, SpacerLineWidth)};
    }
};

// One point of a baked road graph (car roads or sidewalks). Its index in the
// map is its identity; every link has its reverse in the linked point.
struct RoadMapPoint {
    static constexpr float NoSpeedLimit = std::numeric_limits<float>::max();

    engine::Vec3 Point;  // world space, metres
    std::vector<RoadMapLink> links;
    // Lanes per direction, numbered from 1 next to the spacer.
    int LineCount = 1;
    // km/h that apply when approaching this point; NoSpeedLimit means none.
    float SpeedLimit = NoSpeedLimit;

    // Working fields of the GPS route search, written by it at run time and
    // never stored: the distances to the quest target and to the user's
    // point, and the next point toward each (an index in the same map, -1
    // for none). A fresh bake leaves them at 0 and none.
    float DijkstraDistQwest = 0.0f;
    float DijkstraDistUser = 0.0f;
    int NextPointToQwest = -1;
    int NextPointToUserpoint = -1;

    static constexpr auto fields() {
        using P = RoadMapPoint;
        return std::tuple{ENGINE_FIELD(P, Point), ENGINE_FIELD(P, links), ENGINE_FIELD(P, LineCount),
                          ENGINE_FIELD(P, SpeedLimit)};
    }
};

}  // namespace Game
