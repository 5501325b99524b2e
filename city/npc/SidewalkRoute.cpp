/*
 * Scans the map's points once and returns the index of the closest one in the position's sector,
 * comparing squared distances.
 */
#include "city/npc/SidewalkRoute.hpp"

#include "city/roads/RoadMap.hpp"
#include "foundation/sectors/SectorManager.hpp"

namespace Game::SidewalkRoute {

int FindClosestPedestrianPoint(const RoadMap& map, engine::Vec3 position) {
    const GlobalComponent::SectorManager* sectors = GlobalComponent::SectorManager::InstanceOrNull();
    // Without a sector manager this -1 is never compared, because the filter below needs sectors,
    // so all points compete.
    const int sector = sectors ? sectors->GetSector(position) : -1;
    int best = -1;
    float bestDistance = 0.0f;
    for (int i = 0; i < map.Count(); ++i) {
        const engine::Vec3 p = map.Points[static_cast<std::size_t>(i)].Point;
        if (sectors && sectors->GetSector(p) != sector) continue;
        const float d = (p - position).sqrMagnitude();
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace Game::SidewalkRoute
