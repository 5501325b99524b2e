/*
 * Checks that the shipped parameters give the district found in the game scene, that its
 * navigation mesh comes from the expected place, and that paths over the mesh keep to walkable
 * ground. The first two tests load the game scene through loadGameScene and use the mesh from the
 * resources. The last one builds a different district in scenes of its own, once to force a bake
 * and once more to find the cached result. A log capture lets the tests check what the loading
 * reported.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/city/District.hpp"
#include "content/city/DistrictBuilder.hpp"
#include "content/city/DistrictGenerator.hpp"
#include "content/city/DistrictNavMesh.hpp"
#include "content/tests/ProjectEngine.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Resources.hpp"
#include "engine/navigation/Navigation.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/World.hpp"

using namespace content::city;
using engine::Vec3;

namespace {

// The game as it ships: the repository's project settings and resources,
// with the navigation bake the build wrote into resources/.
class GameDistrict : public ::testing::Test {
protected:
    GameDistrict() { game = content::testing::projectEngine(); }

    District& loadGameScene() {
        game->scenes().load("Game");
        // One step is run before the lookup so that the scene's components have started.
        game->step(1.0f / 60.0f);
        District* district = District::Find();
        if (!district) throw std::runtime_error("the game scene has no district");
        return *district;
    }

    // Declared before game, so it is constructed first and destroyed last, and covers the engine's
    // whole life.
    engine::LogCapture log;
    std::unique_ptr<engine::Engine> game;
};

TEST_F(GameDistrict, TheGameSceneBuildsTheShippedDistrictAndLoadsItsBakeWithoutBaking) {
    District& district = loadGameScene();
    const auto* parameters = game->resources().load<DistrictParameters>(DistrictParameters::ResourcePath);
    ASSERT_NE(parameters, nullptr) << "resources/City/District.json";
    // Generating from the same parameters must give the same layout, so a second run serves as the
    // expected value.
    const DistrictLayout expected = GenerateDistrict(*parameters);
    EXPECT_EQ(district.Layout.buildings.size(), expected.buildings.size());
    EXPECT_EQ(district.Layout.spawn.position, expected.spawn.position);

    EXPECT_EQ(district.NavMeshOrigin, engine::NavMeshOrigin::Resources)
        << "the build bakes resources/NavMeshes/District.bytes for these parameters";
    EXPECT_NE(district.NavMeshId, 0);
    EXPECT_FALSE(log.hasContaining(engine::LogLevel::Info, "baking"));
    EXPECT_FALSE(log.hasContaining(engine::LogLevel::Warning, "District"));
    EXPECT_FALSE(log.hasContaining(engine::LogLevel::Error, "District"));
    EXPECT_FALSE(log.hasContaining(engine::LogLevel::Error, "Navigation"));
}

TEST_F(GameDistrict, TheMeshWalksTheStreetsAroundBuildingsAndMarksThePoolAsWater) {
    const DistrictLayout& d = loadGameScene().Layout;
    const engine::Navigation& nav = engine::navigation();
    // The mask leaves Water out, so a route that needs the pool cannot count as complete.
    const std::uint32_t walkable = nav.areaMask({"Walkable"});

    // Every ground target is reachable from the spawn, on walkable ground only.
    for (const TargetSpot& t : d.targets) {
        // Targets with a building index of 0 or more belong to a building, so they are not ground
        // targets.
        if (t.building >= 0) continue;
        const engine::NavMeshPath path = nav.calculatePath(d.spawn.position, t.position, walkable);
        EXPECT_EQ(path.status, engine::NavMeshPathStatus::Complete)
            << "to (" << t.position.x << ", " << t.position.z << ")";
    }
    // Across the district, corner to corner, along the streets.
    const Vec3 corner(d.bounds.minX + 5.0f, 0.0f, d.bounds.minZ + 5.0f);
    // Both corners are pulled in by 5 on each axis so that they lie inside the district's bounds.
    const Vec3 farCorner(d.bounds.maxX - 5.0f, 0.0f, d.bounds.maxZ - 5.0f);
    EXPECT_EQ(nav.calculatePath(corner, farCorner, walkable).status, engine::NavMeshPathStatus::Complete);

    // Sampling at the basin's centre and floor height with a reach of only 0.5 keeps the result to
    // the pool itself.
    const auto floor = nav.samplePosition({d.pool.basin.centerX(), d.pool.floorHeight, d.pool.basin.centerZ()}, 0.5f);
    ASSERT_TRUE(floor);
    EXPECT_EQ(floor->area, nav.areaFromName("Water"));

    // No mesh inside a building's walls or on its roof.
    for (const Building& b : d.buildings) {
        const Vec3 centre = b.parts.front().center();
        // An empty result means no mesh within 1 of the point, here just above ground level at the
        // centre of the building's first part.
        EXPECT_FALSE(nav.samplePosition({centre.x, 0.15f, centre.z}, 1.0f)) << "inside";
        EXPECT_FALSE(nav.samplePosition({centre.x, b.roofHeight, centre.z}, 1.0f)) << "on the roof";
    }
}

// Another district than the shipped one: its hash differs, so the shipped
// bake is refused and a new one is made at start-up and cached; the next
// start finds it in the cache.
TEST_F(GameDistrict, AChangedParameterGivesAFreshBakeThatIsCachedForTheNextStart) {
    DistrictParameters p;
    p.blocksX = p.blocksZ = 1;
    p.seed = 5;
    const DistrictLayout layout = GenerateDistrict(p);

    engine::Scene& first = game->world().createScene("First", -1, {});
    engine::GameObject& a = BuildDistrict(first, layout);
    EXPECT_EQ(LoadDistrictNavMesh(a, first), engine::NavMeshOrigin::Baked);
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning,
                                  "District: the shipped navigation mesh does not match this district"));
    EXPECT_TRUE(game->files().exists(std::string(kDistrictNavMeshPath) + ".bytes")) << "cached in the data folder";

    // The same layout in a second scene gives the same hash, so the file cached by the first load
    // is accepted; this only works after that load.
    engine::Scene& second = game->world().createScene("Second", -1, {});
    engine::GameObject& b = BuildDistrict(second, layout);
    EXPECT_EQ(LoadDistrictNavMesh(b, second), engine::NavMeshOrigin::Cache);
    // The origin is also kept on the District component and must agree with the returned one.
    EXPECT_EQ(b.get<District>()->NavMeshOrigin, engine::NavMeshOrigin::Cache);
}

}  // namespace
