#pragma once
#include <string_view>
#include <tuple>
#include <vector>

#include "city/roads/RoadMapPoint.hpp"
#include "engine/io/SettingsAsset.hpp"

namespace Game {

// A baked road graph, as a settings asset: its points in index order (a
// point's index is its identity; links hold indices). One map holds the car
// roads, another the sidewalks.
//
// Loading checks every link: one that leads to a point the map does not
// have, or whose segment has no length (both ends at the same place), is
// refused with an error log naming the map and both points and dropped;
// the rest of the map stays usable.
struct RoadMap : public engine::SettingsAsset {
    std::vector<RoadMapPoint> Points;

    static constexpr auto fields() { return std::tuple{ENGINE_FIELD(RoadMap, Points)}; }

    int Count() const { return static_cast<int>(Points.size()); }
    // The point of an index in [0, Count()); nullptr outside.
    const RoadMapPoint* Item(int index) const {
        return index >= 0 && index < Count() ? &Points[static_cast<std::size_t>(index)] : nullptr;
    }
    void Add(RoadMapPoint point) { Points.push_back(std::move(point)); }
    void Clear() { Points.clear(); }

    // Drops the links to missing points and of zero-length segments, each
    // with an error log ("<map>" names the map in it); returns how many.
    int DropBrokenLinks(std::string_view map);

    void onEnable() override { DropBrokenLinks(name()); }
};

}  // namespace Game
