/*
 * Spreads the weight objects' tables over the sidewalk sectors in two passes. The first gives each
 * table to the sectors around its weight object and requests pools for the usable templates; the
 * second fills the sidewalk sectors still without a mix by distance. The second needs the first to
 * be complete, since it skips every sector already in mixes_.
 */
#include "city/traffic/PedestrianSectorMix.hpp"

#include <algorithm>

#include "city/npc/BaseNPC.hpp"
#include "city/roads/RoadSectorIndex.hpp"
#include "city/traffic/CivilianWeightObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "fmt/format.h"
#include "foundation/pools/PoolManager.hpp"
#include "foundation/sectors/SectorManager.hpp"

namespace Game {

PedestrianSectorMix PedestrianSectorMix::InitDistribution(std::span<CivilianWeightObject* const> weights,
                                                          const RoadSectorIndex& sidewalks,
                                                          const GlobalComponent::SectorManager& sectors,
                                                          bool debugShowLines) {
    PedestrianSectorMix result;
    GlobalComponent::PoolManager* pools = GlobalComponent::PoolManager::InstanceOrNull();
    std::vector<int> weightSectors;
    std::vector<int> around;
    for (CivilianWeightObject* w : weights) {
        const int k = sectors.GetSector(w->transform().position());
        // Kept in the order of weights, so index i means the same weight object in both lists.
        weightSectors.push_back(k);
        for (const PrefabDistribution::Chance& c : w->Distribution.Chances) {
            if (!c.Prefab || !c.Prefab->getInChildren<BaseNPC>(true)) {
                engine::log::error(fmt::format("Weight object '{}' contains not suitable prefab = {}", w->name(),
                                               c.Prefab ? std::string(c.Prefab->name()) : std::string("null")),
                                   w);
            } else if (pools) {
                pools->InitPoolingPrefab(*c.Prefab, 2);
            }
        }
        sectors.GetAroundSectors(k, around);
        for (int s : around) {
            if (!sidewalks.HasPoints(s)) continue;
            auto it = result.mixes_.find(s);
            // The first table is stored with its raw percentages. Later ones are averaged in one
            // at a time, so order counts: three tables that each sum to 100 end up weighing about
            // 25, 25 and 50 percent.
            if (it == result.mixes_.end())
                result.mixes_.emplace(s, w->Distribution);
            else
                it->second = PrefabDistribution::AverageDistribution({&it->second, &w->Distribution});
        }
    }
    // The distance pass needs at least one distance for sorted.back().
    if (weights.empty()) return result;

    for (int s : sidewalks.Sectors()) {
        if (result.mixes_.contains(s)) continue;
        std::vector<float> distances;
        for (int k : weightSectors) distances.push_back(sectors.DistanceInSectors(s, k));
        std::vector<float> sorted = distances;
        std::sort(sorted.begin(), sorted.end());
        // Ties at the limit all take part: distances 1, 2, 3, 3, 5 give limit 3 and four tables.
        // With one or two weight objects the farthest sets the limit, so none is left out.
        const float limit = sorted.size() <= 2 ? sorted.back() : sorted[2];
        std::vector<std::pair<const PrefabDistribution*, float>> near;
        for (std::size_t i = 0; i < weights.size(); ++i)
            if (distances[i] <= limit) near.emplace_back(&weights[i]->Distribution, distances[i]);
        const PrefabDistribution& mix =
            result.mixes_.emplace(s, PrefabDistribution::AverageDistanceDistribution(near)).first->second;
        if (debugShowLines) engine::log::info(fmt::format("Sector #{}\n{}", s, mix.GetStatusForLog()));
    }
    return result;
}

// The pointer leads into mixes_, so it must not outlive this object.
const PrefabDistribution* PedestrianSectorMix::MixOf(int sector) const {
    const auto it = mixes_.find(sector);
    return it == mixes_.end() ? nullptr : &it->second;
}

}  // namespace Game
