/*
 * Checks road maps from their JSON file up to lookups by sector. One test loads a damaged map
 * through Resources and expects the bad links gone, an error for each and all points kept; another
 * writes a map to JSON and reads it into a fresh object. The last groups points through a plain
 * function instead of a sector manager, so the expected sectors can be worked out from x alone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "city/roads/RoadMap.hpp"
#include "city/roads/RoadSectorIndex.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/Json.hpp"
#include "engine/io/JsonFields.hpp"
#include "engine/io/Resources.hpp"
#include "engine/testing/TempFolder.hpp"

using engine::Vec3;
using Game::RoadMap;
using Game::RoadMapPoint;
using Game::RoadSectorIndex;

namespace {

TEST(RoadMapAsset, LoadingRefusesLinksToMissingPointsAndZeroLengthSegmentsAndKeepsTheRest) {
    engine::testkit::TempDir folder("roadmap");
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before load reads it.
    std::ofstream(folder.path() / "Roads.json") << R"({"Points": [
        {"Point": {"x": 0, "y": 0, "z": 0}, "links": [{"index": 1, "SpacerLineWidth": 1.5}, {"index": 7}], "LineCount": 2},
        {"Point": {"x": 0, "y": 0, "z": 30}, "links": [{"index": 0, "SpacerLineWidth": 1.5}, {"index": 2}], "SpeedLimit": 60},
        {"Point": {"x": 0, "y": 0, "z": 30}, "links": [{"index": 1}, {"index": -1}]}
    ]})";
    // The capture must exist before the load, or the errors logged during it would be missed.
    engine::LogCapture log;
    engine::Resources resources(folder.path());

    const RoadMap* map = resources.load<RoadMap>("Roads");

    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->Count(), 3);
    ASSERT_EQ(map->Points[0].links.size(), 1u);
    EXPECT_EQ(map->Points[0].links[0].index, 1);
    EXPECT_FLOAT_EQ(map->Points[0].links[0].SpacerLineWidth, 1.5f);
    EXPECT_EQ(map->Points[0].LineCount, 2);
    ASSERT_EQ(map->Points[1].links.size(), 1u);
    EXPECT_EQ(map->Points[1].links[0].index, 0);
    EXPECT_FLOAT_EQ(map->Points[1].SpeedLimit, 60.0f);
    EXPECT_EQ(map->Points[2].SpeedLimit, RoadMapPoint::NoSpeedLimit);
    // Both links of point 2 go: 1 lies at the same (0, 0, 30), and -1 is no index. The point
    // itself stays, since links name points by position and removing one would shift the rest.
    EXPECT_TRUE(map->Points[2].links.empty());
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "Road map 'Roads': point 0 links to the missing point 7; the link is dropped"));
    EXPECT_TRUE(log.has(engine::LogLevel::Error,
                        "Road map 'Roads': point 1 has a zero-length segment to point 2; the link is dropped"));
    // Two links to missing points (7 and -1) and one zero-length segment seen from both its ends
    // (1 to 2, 2 to 1) make four errors.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 4u);
}

TEST(RoadMapAsset, ABakedMapReadsBackAsItWasWritten) {
    RoadMap map;
    RoadMapPoint a;
    a.Point = {1, 2, 3};
    a.LineCount = 3;
    a.SpeedLimit = 50.0f;
    a.links = {{1, 0.75f}};
    RoadMapPoint b;
    b.Point = {1, 2, 40};
    b.links = {{0, 0.25f}};
    map.Add(a);
    map.Add(b);

    RoadMap back;
    engine::fromJson(engine::toJson(map), back);

    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.Points[0].Point.z, 3.0f);
    EXPECT_EQ(back.Points[0].LineCount, 3);
    EXPECT_EQ(back.Points[0].SpeedLimit, 50.0f);
    // Point b never sets a limit, so this checks that the "no limit" value survives the round trip
    // too.
    EXPECT_EQ(back.Points[1].SpeedLimit, RoadMapPoint::NoSpeedLimit);
    ASSERT_EQ(back.Points[1].links.size(), 1u);
    EXPECT_EQ(back.Points[1].links[0].index, 0);
    EXPECT_EQ(back.Points[1].links[0].SpacerLineWidth, 0.25f);
}

// Sectors of 100 m along x only: 0 for [0, 100), 1 for [100, 200), -1 elsewhere.
int stripe(Vec3 p) { return p.x >= 0 && p.x < 200 ? static_cast<int>(p.x / 100) : -1; }

TEST(RoadSectors, HoldEachSectorsPointsInMapOrderAndOutsidePointsUnderMinusOne) {
    RoadMap map;
    for (float x : {150.0f, 10.0f, -5.0f, 120.0f, 90.0f}) {
        RoadMapPoint p;
        p.Point = {x, 0, 0};
        map.Add(p);
    }
    const RoadSectorIndex index(map, stripe);

    // Sectors come in the order their first point appears: 150 opens sector 1, 10 opens 0, -5
    // opens -1.
    EXPECT_EQ(index.Sectors(), (std::vector<int>{1, 0, -1}));
    EXPECT_EQ(std::vector<int>(index.Points(1).begin(), index.Points(1).end()), (std::vector<int>{0, 3}));
    EXPECT_EQ(std::vector<int>(index.Points(0).begin(), index.Points(0).end()), (std::vector<int>{1, 4}));
    EXPECT_EQ(std::vector<int>(index.Points(-1).begin(), index.Points(-1).end()), (std::vector<int>{2}));
    // A sector without lanes: nothing to spawn on and no nearest point.
    EXPECT_FALSE(index.HasPoints(5));
    EXPECT_EQ(index.FindClosestPoint(map, 5, {550, 0, 0}), -1);
    // The nearest point is sought in the given sector only.
    EXPECT_EQ(index.FindClosestPoint(map, 0, {105, 0, 0}), 4);
    // Points 3 (x 120) and 4 (x 90) are both 15 m from x 105, so only the sector asked for decides
    // between them.
    EXPECT_EQ(index.FindClosestPoint(map, 1, {105, 0, 0}), 3);
}

}  // namespace
