#pragma once
#include <span>
#include <unordered_map>
#include <vector>

#include "city/traffic/PrefabDistribution.hpp"

namespace Game::GlobalComponent {
class SectorManager;
}

namespace Game {

class CivilianWeightObject;
class RoadSectorIndex;

// The pedestrian mix of every sector with sidewalks, blended from the
// city's weight objects; built once when traffic starts.
class PedestrianSectorMix {
public:
    // Blends the weight objects' tables (in the order given) onto the
    // sectors of `sidewalks` that have points:
    // - every sector around a weight object (its own included) takes that
    //   object's table, or the average of the mix it has and that table;
    // - a sector left without a mix takes the distance blend of the weight
    //   objects at most as far (in sectors) as the third nearest.
    // Each template without an NPC is logged as an error ("Weight object
    // '<name>' contains not suitable prefab = <template>") and gets no pool
    // (it can still be drawn); every other template gets a pool of 2
    // objects when the scene has a PoolManager. With `debugShowLines` each
    // distance-blended sector's mix is logged.
    static PedestrianSectorMix InitDistribution(std::span<CivilianWeightObject* const> weights,
                                                const RoadSectorIndex& sidewalks,
                                                const GlobalComponent::SectorManager& sectors,
                                                bool debugShowLines = false);

    // The mix of a sector; nullptr for a sector without one.
    const PrefabDistribution* MixOf(int sector) const;
    std::size_t Count() const { return mixes_.size(); }

private:
    std::unordered_map<int, PrefabDistribution> mixes_;
};

}  // namespace Game
