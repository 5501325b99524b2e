/*
 * Groups the indices of a map's points by sector, so that a nearest-point query scans one sector's
 * list instead of the whole map. Only indices are stored, so FindClosestPoint must be given the
 * map the index was built from, with its points unchanged.
 */
#include "city/roads/RoadSectorIndex.hpp"

#include "city/roads/RoadMap.hpp"
#include "foundation/sectors/SectorManager.hpp"

namespace Game {

RoadSectorIndex::RoadSectorIndex(const RoadMap& map, const SectorOf& sectorOf) {
    for (int i = 0; i < map.Count(); ++i) {
        const int sector = sectorOf(map.Points[static_cast<std::size_t>(i)].Point);
        auto [it, added] = points_.try_emplace(sector);
        // Recorded only on a sector's first point, which keeps an order the hash map does not
        // have.
        if (added) sectors_.push_back(sector);
        it->second.push_back(i);
    }
}

RoadSectorIndex RoadSectorIndex::BySectorManager(const RoadMap& map) {
    const GlobalComponent::SectorManager* sectors = GlobalComponent::SectorManager::InstanceOrNull();
    return RoadSectorIndex(map, [sectors](engine::Vec3 p) { return sectors ? sectors->GetSector(p) : -1; });
}

std::span<const int> RoadSectorIndex::Points(int sector) const {
    const auto it = points_.find(sector);
    if (it == points_.end()) return {};
    // The span views the stored list, so it must not outlive this index.
    return it->second;
}

int RoadSectorIndex::FindClosestPoint(const RoadMap& map, int sector, engine::Vec3 position) const {
    int best = -1;
    float bestDistance = 0.0f;
    for (int i : Points(sector)) {
        const float d = (map.Points[static_cast<std::size_t>(i)].Point - position).sqrMagnitude();
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace Game
