#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "city/roads/RoadLanes.hpp"
#include "city/roads/RoadMap.hpp"
#include "engine/math/Random.hpp"
#include "engine/testing/MathAssertions.hpp"

using engine::Vec3;
using engine::testkit::nearVec;
using Game::RoadMap;
using Game::RoadMapPoint;
namespace RoadLanes = Game::RoadLanes;

namespace {

struct PointSpec {
    Vec3 at;
    std::vector<int> links;
    int lanes = 1;
};

// A map whose links all carry `width` unless `widths` gives one per link in order.
RoadMap makeMap(const std::vector<PointSpec>& specs, float width = 0.0f) {
    RoadMap map;
    for (const PointSpec& s : specs) {
        RoadMapPoint p;
        p.Point = s.at;
        p.LineCount = s.lanes;
        for (int l : s.links) p.links.push_back({l, width});
        map.Add(p);
    }
    return map;
}

// 0 -- 1 -- 2 along +z, 20 m apart.
RoadMap straight(int lanes = 2, float width = 0.0f) {
    return makeMap({{{0, 0, 0}, {1}, lanes}, {{0, 0, 20}, {0, 2}, lanes}, {{0, 0, 40}, {1}, lanes}}, width);
}

// A crossing 0 at the origin with arms 1 (+x), 2 (+z), 3 (-x), 4 (-z), 20 m out.
RoadMap crossing(int centreLanes = 2) {
    return makeMap({{{0, 0, 0}, {1, 2, 3, 4}, centreLanes},
                    {{20, 0, 0}, {0}, 1},
                    {{0, 0, 20}, {0}, 1},
                    {{-20, 0, 0}, {0}, 1},
                    {{0, 0, -20}, {0}, 1}});
}

// The case's map is made inside the test: a map is an engine object, which
// must not outlive the engine's object table as a static parameter would.
struct LaneCase {
    std::string what;
    RoadMap (*map)();
    int from, to, lane;
    bool sidewalk;
    RoadLanes::LaneSizes sizes;
    Vec3 start, end;
};

class LaneLines : public ::testing::TestWithParam<LaneCase> {};

TEST_P(LaneLines, LieOnTheRightOfTravelAtTheSpacerPlusTheLaneOffset) {
    const LaneCase& c = GetParam();
    const RoadMap map = c.map();
    const RoadLanes::LaneLine line = c.sidewalk ? RoadLanes::CalcTargetSidewalkPoint(map, c.from, c.to, c.lane, c.sizes)
                                                : RoadLanes::CalcTargetPoint(map, c.from, c.to, c.lane, c.sizes);
    EXPECT_TRUE(nearVec(line.start, c.start, 1e-4f)) << c.what << " start";
    EXPECT_TRUE(nearVec(line.end, c.end, 1e-4f)) << c.what << " end";
}

RoadLanes::LaneSizes offsetAtCrossings() {
    RoadLanes::LaneSizes s;
    s.OffsetFromCrossRoadPoint = 1.0f;
    return s;
}

RoadMap straightTwoLanes() { return straight(); }
RoadMap straightWithSpacer() { return straight(2, 2.0f); }
RoadMap straightOneLane() { return straight(1); }
RoadMap crossingTwoLanes() { return crossing(); }

// An L: 0 (origin) -> 1 (0, 0, 20) -> 2 (20, 0, 20), a right turn at 1.
RoadMap bend() { return makeMap({{{0, 0, 0}, {1}, 1}, {{0, 0, 20}, {0, 2}, 1}, {{20, 0, 20}, {1}, 1}}); }

// Travel along +z keeps to +x, along -z to -x; lanes 1.5 m + 3 m x (lane - 1) out, 0.5 m up.
INSTANTIATE_TEST_SUITE_P(
    Segments, LaneLines,
    ::testing::Values(
        LaneCase{"lane 1 forward", straightTwoLanes, 0, 1, 1, false, {}, {1.5f, 0.5f, 0}, {1.5f, 0.5f, 20}},
        LaneCase{"lane 2 backward", straightTwoLanes, 1, 0, 2, false, {}, {-4.5f, 0.5f, 20}, {-4.5f, 0.5f, 0}},
        LaneCase{"lane 1 past a spacer of 2", straightWithSpacer, 1, 2, 1, false, {}, {3.5f, 0.5f, 20},
                 {3.5f, 0.5f, 40}},
        LaneCase{"one-lane road backward", straightOneLane, 2, 1, 1, false, {}, {-1.5f, 0.5f, 40}, {-1.5f, 0.5f, 20}},
        LaneCase{"sidewalk lane 2, not lifted", straightTwoLanes, 0, 1, 2, true, {}, {0.45f, 0, 0}, {0.45f, 0, 20}},
        // At the bend the lane part grows by sqrt 2 along the bisector: the inner corner of the right lane.
        LaneCase{"into a right bend", bend, 0, 1, 1, false, {}, {1.5f, 0.5f, 0}, {1.5f, 0.5f, 18.5f}},
        LaneCase{"out of a right bend", bend, 1, 2, 1, false, {}, {1.5f, 0.5f, 18.5f}, {20, 0.5f, 18.5f}},
        // A crossing of 2 lanes pulls lane ends back by 2 x (3 m + the extra offset).
        LaneCase{"into a crossing", crossingTwoLanes, 4, 0, 1, false, {}, {1.5f, 0.5f, -20}, {1.5f, 0.5f, -6}},
        LaneCase{"out of a crossing", crossingTwoLanes, 0, 1, 2, false, {}, {6, 0.5f, -4.5f}, {20, 0.5f, -4.5f}},
        LaneCase{"into a crossing with extra offset", crossingTwoLanes, 4, 0, 1, false, offsetAtCrossings(),
                 {1.5f, 0.5f, -20}, {1.5f, 0.5f, -8}},
        LaneCase{"sidewalk into a crossing", crossingTwoLanes, 4, 0, 1, true, offsetAtCrossings(), {0.15f, 0, -20},
                 {0.15f, 0, -0.6f}}));

TEST(SpacerWidth, IsTheMeanOfBothDirectionsOrTheOneGiven) {
    RoadMap map = makeMap({{{0, 0, 0}, {1}, 1}, {{0, 0, 10}, {0}, 1}, {{0, 0, 20}, {}, 1}});
    map.Points[0].links[0].SpacerLineWidth = 2.0f;
    map.Points[1].links[0].SpacerLineWidth = 4.0f;
    EXPECT_FLOAT_EQ(RoadLanes::CalculateSpacerLineWidth(map, 0, 1), 3.0f);
    EXPECT_FLOAT_EQ(RoadLanes::CalculateSpacerLineWidth(map, 1, 0), 3.0f);
    map.Points[1].links.clear();
    EXPECT_FLOAT_EQ(RoadLanes::CalculateSpacerLineWidth(map, 1, 0), 2.0f);
    EXPECT_FLOAT_EQ(RoadLanes::CalculateSpacerLineWidth(map, 0, 2), 0.0f);
}

TEST(NextSegment, AtACrossingNeverLeadsBackAndReachesEveryOtherArm) {
    const RoadMap map = crossing(1);
    engine::Random random(7);
    std::set<int> reached;
    for (int i = 0; i < 200; ++i) {
        int from = 4, to = 0, lane = 1;
        RoadLanes::GetNextRoute(map, from, to, lane, random);
        EXPECT_EQ(from, 0);
        EXPECT_NE(to, 4);
        EXPECT_EQ(lane, 1);
        reached.insert(to);
    }
    EXPECT_EQ(reached, (std::set<int>{1, 2, 3}));
}

TEST(NextSegment, OnAStraightRoadKeepsTheLaneCappedAtTheNextLaneCount) {
    // 0 -- 1 -- 2 with 3, 3 and 1 lanes: lane 3 stays into 1 and is capped to 1 into 2.
    const RoadMap map = makeMap({{{0, 0, 0}, {1}, 3}, {{0, 0, 20}, {0, 2}, 3}, {{0, 0, 40}, {1}, 1}});
    engine::Random random(3);
    for (int i = 0; i < 20; ++i) {
        int from = 0, to = 1, lane = 3;
        RoadLanes::GetNextRoute(map, from, to, lane, random);
        EXPECT_EQ(from, 1);
        EXPECT_EQ(to, 2);
        EXPECT_EQ(lane, 1);
    }
}

TEST(NextSegment, WhereTheLanesGrowOrAtADeadEndDrawsALaneOfTheNewSegment) {
    // 0 -- 1 -- 2: 2 lanes, 2 lanes, 3 lanes; 2 is a dead end.
    const RoadMap map = makeMap({{{0, 0, 0}, {1}, 2}, {{0, 0, 20}, {0, 2}, 2}, {{0, 0, 40}, {1}, 3}});
    engine::Random random(11);
    std::set<int> grown, turned;
    for (int i = 0; i < 200; ++i) {
        int from = 0, to = 1, lane = 1;
        RoadLanes::GetNextRoute(map, from, to, lane, random);
        ASSERT_EQ(to, 2);
        grown.insert(lane);
        // At the dead end the mover turns round onto the reverse segment, on
        // a lane drawn anew among the 2 of point 1, not the lane 1 it came on.
        from = 1, to = 2, lane = 1;
        RoadLanes::GetNextRoute(map, from, to, lane, random);
        EXPECT_EQ(from, 2);
        EXPECT_EQ(to, 1);
        turned.insert(lane);
    }
    EXPECT_EQ(grown, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(turned, (std::set<int>{1, 2}));
}

TEST(NextSegment, APointWithoutLinksLeavesTheRouteAsItIs) {
    RoadMap map = makeMap({{{0, 0, 0}, {}, 1}, {{0, 0, 20}, {}, 1}});
    engine::Random random(1);
    int from = 0, to = 1, lane = 1;
    RoadLanes::GetNextRoute(map, from, to, lane, random);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 1);
    EXPECT_EQ(RoadLanes::BestDestinationPoint(map, 1, random), -1);
}

TEST(ClosestPoint, IsTheNearestInMapOrderOnATie) {
    const RoadMap map = crossing();
    EXPECT_EQ(RoadLanes::FindClosestPointFullSearch(map, {9, 0, 1}), 0);
    EXPECT_EQ(RoadLanes::FindClosestPointFullSearch(map, {15, 0, 15}), 1);  // tie of arms 1 and 2
    EXPECT_EQ(RoadLanes::FindClosestPointFullSearch(RoadMap{}, {0, 0, 0}), -1);
}

}  // namespace
