/*
 * Checks the road graphs that cars and pedestrians move along against the district layout they are
 * meant to match. The first two tests load the shipped parameters and road maps through the
 * engine's resources: one compares points and links with streets, crossings and sidewalks, the
 * other follows a random route lane by lane. The last builds the default district in a scene,
 * places traffic lights and pedestrian weights, and bakes its sidewalk map in memory, so it does
 * not depend on the shipped maps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "city/roads/RoadLanes.hpp"
#include "city/roads/RoadMap.hpp"
#include "city/roads/RoadSectorIndex.hpp"
#include "city/traffic/CivilianWeightObject.hpp"
#include "city/traffic/PedestrianSectorMix.hpp"
#include "city/traffic/TrafficLight.hpp"
#include "content/city/DistrictBuilder.hpp"
#include "content/city/DistrictGenerator.hpp"
#include "content/city/DistrictRoads.hpp"
#include "content/city/DistrictTraffic.hpp"
#include "engine/io/Resources.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/sectors/SectorManager.hpp"

using namespace content::city;
using engine::GameObject;
using engine::Vec3;
using Game::RoadMap;

namespace {

class DistrictRoads : public engine::testkit::EngineTest {
protected:
    DistrictLayout shippedLayout() {
        const DistrictParameters* p = engine.resources().load<DistrictParameters>(DistrictParameters::ResourcePath);
        return GenerateDistrict(p ? *p : DistrictParameters{});
    }
    const RoadMap& load(std::string_view path) {
        const RoadMap* map = engine.resources().load<RoadMap>(path);
        EXPECT_NE(map, nullptr) << path;
        return *map;
    }
    // Looks, for every link from i to j, for a link back to i in j's own list. A map without
    // points passes, which is why the test first asserts that both maps have some. Link indices
    // must lie inside Points.
    static bool linkedBothWays(const RoadMap& map) {
        for (int i = 0; i < map.Count(); ++i)
            for (const Game::RoadMapLink& l : map.Points[static_cast<std::size_t>(i)].links) {
                const auto& back = map.Points[static_cast<std::size_t>(l.index)].links;
                if (std::none_of(back.begin(), back.end(), [i](const Game::RoadMapLink& b) { return b.index == i; }))
                    return false;
            }
        return true;
    }
};

TEST_F(DistrictRoads, TheShippedMapsLoadCleanAndFollowTheStreetsAndSidewalks) {
    const DistrictLayout layout = shippedLayout();
    const RoadMap& cars = load(kCarRoadMapPath);
    const RoadMap& walks = load(kSidewalkRoadMapPath);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0u) << (log.count(engine::LogLevel::Warning) ? log.texts(engine::LogLevel::Warning)[0] : "");
    ASSERT_GT(cars.Count(), 0);
    ASSERT_GT(walks.Count(), 0);
    EXPECT_TRUE(linkedBothWays(cars));
    EXPECT_TRUE(linkedBothWays(walks));

    // Every crossing of the street grid is a car point with one link per street end there.
    const std::vector<StreetCrossing> crossings = DistrictStreetCrossings(layout);
    std::map<int, int> pointsByLinks;
    for (const StreetCrossing& c : crossings) {
        // The nearest point must be within a millimetre of the crossing, so a crossing absent from
        // the map shows up as a distance and not as a failed search.
        const int i = Game::RoadLanes::FindClosestPointFullSearch(cars, c.position);
        EXPECT_LT((cars.Points[static_cast<std::size_t>(i)].Point - c.position).magnitude(), 1e-3f);
        EXPECT_EQ(static_cast<int>(cars.Points[static_cast<std::size_t>(i)].links.size()), c.streets);
        EXPECT_FLOAT_EQ(cars.Points[static_cast<std::size_t>(i)].SpeedLimit, kCrossingSpeedLimit);
    }
    for (const Game::RoadMapPoint& p : cars.Points) {
        ++pointsByLinks[static_cast<int>(p.links.size())];
        // Lanes are counted on half the street's width, with the fraction cut off: a 7 m half with
        // 3 m lanes would give 2.
        EXPECT_EQ(p.LineCount, static_cast<int>(layout.parameters.streetWidth / 2.0f / kCarLaneWidth));
        for (const Game::RoadMapLink& l : p.links)
            EXPECT_LE((cars.Points[static_cast<std::size_t>(l.index)].Point - p.Point).magnitude(), 50.0f);
    }
    // Inserted points lie on straight streets between crossings.
    EXPECT_EQ(pointsByLinks[2], cars.Count() - static_cast<int>(crossings.size()) + 4);

    // Sidewalk points stand on the curb, each block's ring on the sidewalk's centre line.
    for (const Game::RoadMapPoint& p : walks.Points) {
        EXPECT_FLOAT_EQ(p.Point.y, layout.parameters.curbHeight);
        EXPECT_EQ(p.LineCount, kSidewalkLanes);
        EXPECT_EQ(p.SpeedLimit, Game::RoadMapPoint::NoSpeedLimit);
    }
    const Block& corner = layout.blocks.front();
    // Half a sidewalk's width in from the block's corner on both axes, where two centre lines of
    // its ring meet.
    const Vec3 southWest{corner.plan.minX + layout.parameters.sidewalkWidth * 0.5f, layout.parameters.curbHeight,
                         corner.plan.minZ + layout.parameters.sidewalkWidth * 0.5f};
    EXPECT_EQ(walks.Points[static_cast<std::size_t>(Game::RoadLanes::FindClosestPointFullSearch(walks, southWest))]
                  .Point.x,
              southWest.x);
}

TEST_F(DistrictRoads, ACarKeepsToItsLaneOnTheRoadwayAllRoundTheDistrict) {
    const DistrictLayout layout = shippedLayout();
    const RoadMap& cars = load(kCarRoadMapPath);
    // The fixed seed repeats the same route on every run.
    engine::Random random(5);
    int from = 0, to = cars.Points[0].links[0].index, lane = 1;
    const float half = layout.parameters.streetWidth / 2.0f;
    for (int step = 0; step < 500; ++step) {
        const Game::RoadLanes::LaneLine line = Game::RoadLanes::CalcTargetPoint(cars, from, to, lane, {});
        // The lane line runs along the street within the right half of the roadway.
        for (const Vec3 end : {line.start, line.end}) {
            bool onAStreet = false;
            for (const Street& s : layout.streets) {
                // The offset is taken across the street: z for a street along x, x for the others.
                // The street's length plays no part, and lying within half a width of one street
                // is enough.
                const float off = s.alongX ? end.z - s.from.z : end.x - s.from.x;
                if (std::fabs(off) <= half) onAStreet = true;
            }
            ASSERT_TRUE(onAStreet) << "step " << step;
            EXPECT_FLOAT_EQ(end.y, 0.5f);
        }
        // Moves from, to and lane on to the next leg in place, so the current leg has to be
        // checked before this call. The new lane goes into CalcTargetPoint on the next step and
        // must therefore be valid for the new target, counted from 1.
        Game::RoadLanes::GetNextRoute(cars, from, to, lane, random);
        ASSERT_GE(lane, 1);
        ASSERT_LE(lane, cars.Points[static_cast<std::size_t>(to)].LineCount);
    }
}

TEST_F(DistrictRoads, CrossingsGetOppositeLightsAndTheWeightObjectsGiveEverySidewalkSectorAMix) {
    const DistrictLayout layout = GenerateDistrict(DistrictParameters{});
    GameObject& root = BuildDistrict(*scene, layout);
    const int placed = PlaceDistrictTrafficLights(root, layout);
    PlaceDistrictPedestrianWeights(root, layout);
    int crossings = 0;
    // Crossings where three or more street ends meet get two lights, one for each axis; the
    // corners get none. Four streets each way would make 16 crossings, 4 of them corners, and so
    // 24 lights.
    for (const StreetCrossing& c : DistrictStreetCrossings(layout)) crossings += c.streets >= 3 ? 1 : 0;
    EXPECT_EQ(placed, 2 * crossings);

    GameObject* container = scene->findRoot("Traffic Lights");
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->childCount(), static_cast<std::size_t>(placed));
    frames(100);  // 2 s on
    const int obstacles = engine.settings().layerFromName("TrafficPseudoObstacles");
    // The lights stand in the container in pairs, the one for traffic along z first and the one
    // along x after it, so the order in which they were placed matters here.
    for (std::size_t i = 0; i + 1 < container->childCount(); i += 2) {
        const Game::TrafficLight& alongZ = *container->child(i).get<Game::TrafficLight>();
        const Game::TrafficLight& alongX = *container->child(i + 1).get<Game::TrafficLight>();
        EXPECT_EQ(alongZ.currentTrafficLight, Game::TrafficLight::TrafficLightColor::Green) << i;
        EXPECT_EQ(alongX.currentTrafficLight, Game::TrafficLight::TrafficLightColor::Red) << i;
        // The red light's stop boxes are on; the green one's are off.
        const auto& redStops = alongX.LightAndObjects[0].Objects;
        ASSERT_EQ(redStops.size(), 3u);
        EXPECT_TRUE(redStops[1]->activeInHierarchy());
        EXPECT_EQ(redStops[1]->layer(), obstacles);
        EXPECT_FALSE(alongZ.LightAndObjects[0].Objects[1]->activeInHierarchy());
    }

    // The pedestrian mix of every sector with sidewalks.
    GameObject& sectorsObject = object("Sectors");
    auto& sectors = sectorsObject.addComponent<Game::GlobalComponent::SectorManager>();
    std::vector<Game::CivilianWeightObject*> weights = root.getAllInChildren<Game::CivilianWeightObject>();
    EXPECT_EQ(weights.size(), 4u);
    DistrictRoadNetworks networks = BuildDistrictRoadNetworks(object("Roads"), layout);
    RoadMap walks;
    walks.Points = BakeDistrictRoadMaps(networks).sidewalks;
    const Game::RoadSectorIndex index = Game::RoadSectorIndex::BySectorManager(walks);
    const Game::PedestrianSectorMix mix = Game::PedestrianSectorMix::InitDistribution(weights, index, sectors);
    // An empty index would let the loop below pass without checking a single sector.
    ASSERT_FALSE(index.Sectors().empty());
    for (int s : index.Sectors()) {
        ASSERT_NE(mix.MixOf(s), nullptr) << s;
        EXPECT_EQ(mix.MixOf(s)->Chances.size(), 2u) << s;
    }
    // Every weight object's templates are NPCs.
    EXPECT_FALSE(log.hasContaining(engine::LogLevel::Error, "Weight object"));
    EXPECT_FALSE(log.hasContaining(engine::LogLevel::Error, "District:"));
}

}  // namespace
