#pragma once
#include "engine/math/Vec3.hpp"

namespace engine {
class Random;
}

namespace Game {

struct RoadMap;
struct RoadMapPoint;

// The lane geometry of a baked road graph and the moves over it: the line
// a car or a pedestrian follows along a segment for a lane number, and the
// choice of the next segment. Points are indices into the map; -1 is none.
// Traffic keeps to the right; lanes are numbered 1 ... LineCount from the
// spacer outward.
namespace RoadLanes {

// Lift (m) of car lane points above the road points.
constexpr float LinePointUpShift = 0.5f;

// The lane widths (scene data of the traffic manager).
struct LaneSizes {
    float RoadLineSize = 3.0f;              // m, car lane width
    float OffsetFromCrossRoadPoint = 0.0f;  // m, extra pull-back of car lanes at crossings
    float SideWalkLineSize = 0.3f;          // m, sidewalk lane width
};

// The start and end of a lane line.
struct LaneLine {
    engine::Vec3 start;
    engine::Vec3 end;
};

// Which way a lane end at a point is offset and how much the lane part of
// the offset grows there (1 on a straight road, up to 2 at a U-turn).
struct LineOffset {
    engine::Vec3 direction;
    float turn = 1.0f;
};

// The offset of lane ends at `point` seen from `opposite`: to the left of
// travel from `opposite` toward `point`, bent to the bisector at a point of
// exactly two links.
LineOffset LineNormal(const RoadMap& map, int point, int opposite);
// How far lane ends stop short of a crossing (3 or more links):
// dir x shift x the point's LineCount; zero elsewhere.
engine::Vec3 CrossRoadShift(const RoadMapPoint& point, engine::Vec3 dir, float shift);
// The mean of the spacer widths the two points give each other (the one
// alone when only one links the other; 0 when neither does).
float CalculateSpacerLineWidth(const RoadMap& map, int first, int second);

// The car lane line of lane `lane` along from -> to, lifted by LinePointUpShift.
LaneLine CalcTargetPoint(const RoadMap& map, int from, int to, int lane, const LaneSizes& sizes);
// The sidewalk lane line of lane `lane` along from -> to, not lifted.
LaneLine CalcTargetSidewalkPoint(const RoadMap& map, int from, int to, int lane, const LaneSizes& sizes);

// Moves on past `to`: a random link of `to` that does not lead back to
// `from` (at a dead end it does: the mover turns round); the lane is drawn
// anew at a crossing, a dead end or where the lanes grow, else kept and
// capped at the new segment's lane count. Nothing changes when `to` has no
// links.
void GetNextRoute(const RoadMap& map, int& from, int& to, int& lane, engine::Random& random);
// A uniformly random neighbour of the point; -1 for a point without links.
int BestDestinationPoint(const RoadMap& map, int point, engine::Random& random);
// The point nearest to `position` (squared 3D distance; the first in map
// order wins a tie); -1 for an empty map.
int FindClosestPointFullSearch(const RoadMap& map, engine::Vec3 position);

}  // namespace RoadLanes
}  // namespace Game
