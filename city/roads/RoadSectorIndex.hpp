#pragma once
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/math/Vec3.hpp"

namespace Game {

struct RoadMap;

// The points of a baked road graph by sector: each sector's points in map
// order, the sectors in the order their first point appears in the map.
// Points outside the sector grid fall under sector -1. Built once per map;
// look-ups allocate nothing.
class RoadSectorIndex {
public:
    // Gives the sector of a position (-1 outside the grid).
    using SectorOf = std::function<int(engine::Vec3)>;

    RoadSectorIndex() = default;
    // Indexes `map` by the sector of each point's position.
    RoadSectorIndex(const RoadMap& map, const SectorOf& sectorOf);
    // Indexes `map` by the scene's SectorManager (all points under -1 when
    // there is none).
    static RoadSectorIndex BySectorManager(const RoadMap& map);

    // The points of a sector, in map order; empty for a sector without points.
    std::span<const int> Points(int sector) const;
    bool HasPoints(int sector) const { return !Points(sector).empty(); }
    // The sectors that have points, in index order (first appearance in the map).
    const std::vector<int>& Sectors() const { return sectors_; }

    // The point of `sector` nearest to `position` (squared 3D distance; the
    // first in map order wins a tie); -1 when the sector has none.
    int FindClosestPoint(const RoadMap& map, int sector, engine::Vec3 position) const;

private:
    std::vector<int> sectors_;
    std::unordered_map<int, std::vector<int>> points_;
};

}  // namespace Game
