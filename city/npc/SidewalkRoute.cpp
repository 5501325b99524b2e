#include "city/npc/SidewalkRoute.hpp"

#include <algorithm>

#include "city/roads/RoadMap.hpp"
#include "engine/math/Random.hpp"
#include "foundation/sectors/SectorManager.hpp"

namespace Game::SidewalkRoute {
namespace {

// Unit length; vectors shorter than 1e-5 give zero.
engine::Vec3 unit(engine::Vec3 v) {
    const float m = v.magnitude();
    return m < 1e-5f ? engine::Vec3::zero() : v / m;
}

// v x up in the engine's y-up frame: to the left of travel along v.
engine::Vec3 crossUp(engine::Vec3 v) { return {-v.z, 0.0f, v.x}; }

const RoadMapPoint& at(const RoadMap& map, int index) { return map.Points[static_cast<std::size_t>(index)]; }

// The direction a lane end at `p` is offset in (seen from `q`) and how much
// the lane part of the offset grows there.
struct Normal {
    engine::Vec3 direction;
    float turn = 1.0f;
};

Normal LineNormal(const RoadMap& map, int p, int q) {
    const RoadMapPoint& P = at(map, p);
    const engine::Vec3 a = unit(P.Point - at(map, q).Point);
    if (P.links.size() != 2) return {crossUp(a), 1.0f};
    const int n = P.links[0].index == q ? P.links[1].index : P.links[0].index;
    const engine::Vec3 b = unit(at(map, n).Point - P.Point);
    return {crossUp(unit(a + b)), std::max((a - b).magnitude(), 1.0f)};
}

engine::Vec3 CrossRoadShift(const RoadMapPoint& point, engine::Vec3 dir, float shift) {
    if (point.links.size() < 3) return engine::Vec3::zero();
    return dir * (shift * static_cast<float>(point.LineCount));
}

float CalculateSpacerLineWidth(const RoadMap& map, int a, int b) {
    const RoadMapLink* ab = nullptr;
    const RoadMapLink* ba = nullptr;
    for (const RoadMapLink& l : at(map, a).links)
        if (l.index == b) {
            ab = &l;
            break;
        }
    for (const RoadMapLink& l : at(map, b).links)
        if (l.index == a) {
            ba = &l;
            break;
        }
    if (ab && ba) return (ab->SpacerLineWidth + ba->SpacerLineWidth) * 0.5f;
    if (ab) return ab->SpacerLineWidth;
    if (ba) return ba->SpacerLineWidth;
    return 0.0f;
}

}  // namespace

LaneLine CalcTargetSidewalkPoint(const RoadMap& map, int from, int to, int lane, float laneWidth) {
    const RoadMapPoint& A = at(map, from);
    const RoadMapPoint& B = at(map, to);
    const engine::Vec3 dir = unit(B.Point - A.Point);
    const engine::Vec3 shiftB = CrossRoadShift(B, dir, laneWidth);
    const engine::Vec3 shiftA = CrossRoadShift(A, dir, laneWidth);
    const Normal nB = LineNormal(map, to, from);
    const Normal nA = LineNormal(map, from, to);
    const float w = CalculateSpacerLineWidth(map, from, to);
    const float o = static_cast<float>(lane) - 0.5f;
    LaneLine line;
    line.end = B.Point - shiftB - nB.direction * (w + laneWidth * o * nB.turn);
    line.start = A.Point + shiftA + nA.direction * (w + laneWidth * o * nA.turn);
    return line;
}

void GetNextRoute(const RoadMap& map, int& from, int& to, int& lane, engine::Random& random) {
    const RoadMapPoint& arrived = at(map, to);
    if (arrived.links.empty()) return;
    const int count = static_cast<int>(arrived.links.size());
    int pick = random.range(0, count);
    if (arrived.links[static_cast<std::size_t>(pick)].index == from) pick = (pick + 1) % count;
    from = to;
    to = arrived.links[static_cast<std::size_t>(pick)].index;
    const RoadMapPoint& next = at(map, to);
    if (arrived.LineCount < next.LineCount || arrived.links.size() != 2)
        lane = random.range(1, next.LineCount + 1);
    else
        lane = std::min(lane, next.LineCount);
}

int BestDestinationPoint(const RoadMap& map, int point, engine::Random& random) {
    const RoadMapPoint& p = at(map, point);
    if (p.links.empty()) return -1;
    return p.links[static_cast<std::size_t>(random.range(0, static_cast<int>(p.links.size())))].index;
}

int FindClosestPedestrianPoint(const RoadMap& map, engine::Vec3 position) {
    const GlobalComponent::SectorManager* sectors = GlobalComponent::SectorManager::InstanceOrNull();
    const int sector = sectors ? sectors->GetSector(position) : -1;
    int best = -1;
    float bestDistance = 0.0f;
    for (int i = 0; i < map.Count(); ++i) {
        const engine::Vec3 p = at(map, i).Point;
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
