#pragma once
#include "engine/math/Vec3.hpp"

namespace engine {
class Random;
}

namespace Game {

struct RoadMap;

// The walks of a pedestrian over a baked sidewalk graph: the line of a lane
// along a segment, the next segment at each arrival and the nearest point to
// start from. Points are map indices; -1 is none.
namespace SidewalkRoute {

// The start and end of a lane line.
struct LaneLine {
    engine::Vec3 start;
    engine::Vec3 end;
};

// The line of lane `lane` (1 next to the spacer) along the segment from ->
// to, on the right of the travel direction, `laneWidth` per lane plus the
// segment's spacer; at a crossing (3 or more links) its ends stop short by
// the point's lane count x `laneWidth`, and at a bend of a two-link point
// the lane part of the offset grows with the turn.
LaneLine CalcTargetSidewalkPoint(const RoadMap& map, int from, int to, int lane, float laneWidth);

// Moves on to the next segment at `to`: a random link of `to` that does not
// lead back to `from` (a dead end leads back); the lane is drawn anew at a
// crossing, a dead end or where the lanes grow, else kept (capped at the new
// segment's lane count).
void GetNextRoute(const RoadMap& map, int& from, int& to, int& lane, engine::Random& random);

// A uniformly random neighbour of the point; -1 for a point without links.
int BestDestinationPoint(const RoadMap& map, int point, engine::Random& random);

// The point nearest to `position` among those in the same sector as it
// (the sector manager's grid; all points when there is none); -1 when the
// sector holds none. The first in map order wins a tie.
int FindClosestPedestrianPoint(const RoadMap& map, engine::Vec3 position);

}  // namespace SidewalkRoute
}  // namespace Game
