/*
 * Checks that a location asset gives its scene name and loads its map of points on demand. The
 * test writes JSON files into a temporary folder, starts a second engine with that folder as its
 * resources, and loads two locations: one whose map exists and one whose map does not. The files
 * must be there before the loads, and the folder is removed only after the inner block has
 * destroyed that engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/io/Resources.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "world/locations/LocationInfo.hpp"

namespace {

class LocationInfoTest : public engine::testkit::EngineTest {};

TEST_F(LocationInfoTest, ALocationNamesItsSceneAndLoadsItsWalkGraphOnce) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("location-info-" + std::to_string(::getpid()));
    fs::create_directories(folder / "Locations");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before anything loads it.
    std::ofstream(folder / "Locations/Club.json")
        << R"({"locationSceneName":"StripClub","linksToHugeAssets":["Club/Music"],"map":"Locations/ClubMap"})";
    std::ofstream(folder / "Locations/ClubMap.json")
        << R"({"points":[{"TypeOfPoint":0,"GlobalPosition":{"x":1,"y":0,"z":2}},{"GlobalPosition":{"x":3}}]})";
    std::ofstream(folder / "Locations/Lost.json") << R"({"locationSceneName":"Lost","map":"Locations/Missing"})";
    engine::EngineOptions options;
    options.resourcesFolder = folder;
    {
        engine::Engine host(std::move(options));
        auto* club = host.resources().load<Game::LocationInfo>("Locations/Club");
        ASSERT_NE(club, nullptr);
        Game::ILocationInfo& info = *club;
        EXPECT_EQ(info.GetLocationSceneName(), "StripClub");
        Game::MapOfInterestPoints* map = info.GetMap();
        ASSERT_NE(map, nullptr);
        // The same pointer on a second call shows that the map is kept, not read again.
        EXPECT_EQ(info.GetMap(), map);
        ASSERT_EQ(map->points.size(), 2u);
        EXPECT_EQ(map->points[0].TypeOfPoint, Game::InterestPoint::InterestType::WatchingPoint);
        // The second point leaves out its type and two coordinates. The coordinates become 0 but
        // the type becomes MovePoint, although 0 in the file means WatchingPoint.
        EXPECT_EQ(map->points[1].TypeOfPoint, Game::InterestPoint::InterestType::MovePoint);
        EXPECT_EQ(map->points[1].GlobalPosition, (engine::Vec3{3, 0, 0}));

        auto* lost = host.resources().load<Game::LocationInfo>("Locations/Lost");
        ASSERT_NE(lost, nullptr);
        // A missing map does not fail the location itself: it loads, and GetMap() gives null and
        // leaves a warning with the path.
        EXPECT_EQ(lost->GetMap(), nullptr);
        EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, "Locations/Missing"));
    }
    fs::remove_all(folder);
}

}  // namespace
