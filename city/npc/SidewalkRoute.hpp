#pragma once
#include "engine/math/Vec3.hpp"

namespace Game {

struct RoadMap;

// Where a pedestrian starts walking on a baked sidewalk graph; the lane lines
// and the moves from segment to segment are the road graph's own
// (city/roads/RoadLanes.hpp). Points are map indices; -1 is none.
namespace SidewalkRoute {

// The point nearest to `position` among those in the same sector as it
// (the sector manager's grid; all points when there is none); -1 when the
// sector holds none. The first in map order wins a tie.
int FindClosestPedestrianPoint(const RoadMap& map, engine::Vec3 position);

}  // namespace SidewalkRoute
}  // namespace Game
