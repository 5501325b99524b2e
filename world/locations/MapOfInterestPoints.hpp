#pragma once
#include <tuple>
#include <vector>

#include "engine/io/JsonFields.hpp"
#include "engine/io/SettingsAsset.hpp"
#include "world/locations/InterestPoint.hpp"

namespace Game {

// The walk graph of an interior, baked as a settings asset: its interest
// points, in order (a point's index is its id in the graph).
class MapOfInterestPoints : public engine::SettingsAsset {
public:
    std::vector<InterestPoint> points;

    static constexpr auto fields() { return std::tuple{ENGINE_FIELD(MapOfInterestPoints, points)}; }
};

}  // namespace Game
