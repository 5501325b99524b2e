/*
 * Checks how colliders, layers and modifiers become a navigation mesh, and how baked data is
 * saved, cached and loaded again. The geometry tests build a scene, bake and load it, and then
 * probe single points with walkable() and areaAt() or compare paths. A bake is plain data that can
 * be turned into bytes and back; it answers queries only once it has been added to the navigation
 * system, and does so until it is removed. Tests that try several scenes in a loop therefore
 * remove the mesh and the objects after each round. The last test ties a mesh to the loading and
 * unloading of its scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Files.hpp"
#include "engine/io/Json.hpp"
#include "engine/io/Resources.hpp"
#include "engine/navigation/NavMeshCache.hpp"
#include "engine/navigation/NavMeshModifier.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/tests/NavFixture.hpp"

namespace engine::testkit {
namespace {

class NavBake : public NavTest {
protected:
    // Mesh anywhere within the given distance counts, so the distance decides how far a
    // neighbouring surface can answer for a blocked point.
    bool walkable(Vec3 p, float within = 0.3f) { return nav().samplePosition(p, within).has_value(); }
    // Gives -1 where no mesh is near. No area has that index, so one comparison covers both the
    // area and the case that nothing was baked.
    int areaAt(Vec3 p, float within = 0.3f) {
        const auto hit = nav().samplePosition(p, within);
        return hit ? hit->area : -1;
    }
};

TEST_F(NavBake, AreasHaveTheirIndicesCostsAndMasks) {
    struct Row {
        const char* name;
        int index;
        float cost;
    };
    const Row rows[] = {{"Walkable", 0, 1.0f}, {"Not Walkable", 1, 1.0f}, {"Jump", 2, 2.0f}, {"Water", 3, 1.0f}};
    for (const Row& r : rows) {
        EXPECT_EQ(nav().areaFromName(r.name), r.index) << r.name;
        EXPECT_EQ(nav().areaCost(r.index), r.cost) << r.name;
    }
    EXPECT_EQ(nav().areaFromName("Lava"), -1);
    // Each area sets the bit at its index: Walkable 0 and Water 3 make 1 + 8 = 9.
    EXPECT_EQ(nav().areaMask({"Walkable", "Water"}), 0b1001u);
    // An unknown name adds no bit and logs a warning, which leaves Jump's 1 << 2 = 4.
    EXPECT_EQ(nav().areaMask({"Lava", "Jump"}), 0b100u);
    EXPECT_TRUE(log.has(LogLevel::Warning, "Navigation: there is no area named \"Lava\"."));
}

TEST_F(NavBake, SettingsOutOfRangeAreResetWithAWarning) {
    NavigationSettings s;
    s.build.cellSize = -1.0f;
    s.build.tileSize = 400;
    s.areas[3].cost = 0.2f;
    s.maxSearchNodes = 10;
    // validate() repairs as well as reports: the bad fields go back to their defaults, and the
    // result is false because something had to be changed.
    EXPECT_FALSE(s.validate("test settings"));
    EXPECT_EQ(s.build.cellSize, NavMeshBuildSettings{}.cellSize);
    EXPECT_EQ(s.build.tileSize, NavMeshBuildSettings{}.tileSize);
    EXPECT_EQ(s.areas[3].cost, 1.0f);
    EXPECT_EQ(s.maxSearchNodes, NavigationSettings{}.maxSearchNodes);
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "test settings: cellSize must be in"));
    NavigationSettings fine;
    EXPECT_TRUE(fine.validate());
}

TEST_F(NavBake, SettingsAreReadFromJson) {
    // The value 512 is 1 << 9, so layer 9 alone. obstacleLayers is missing and keeps its default,
    // while tileSize has the wrong type and is reset with a warning that gives its dotted path.
    // Areas are numbered by their place in the list, which makes Mud 2.
    const Json json = parseJson(R"({
        "walkableLayers": 512,
        "areas": [{"name": "Walkable", "cost": 1}, {"name": "Not Walkable", "cost": 1}, {"name": "Mud", "cost": 0}],
        "build": {"agentRadius": 0.3, "tileSize": "big"}
    })");
    const NavigationSettings s = NavigationSettings::fromJson(json, "NavigationSettings.json");
    EXPECT_EQ(s.walkableLayers, 512u);
    EXPECT_EQ(s.obstacleLayers, NavigationSettings{}.obstacleLayers);
    EXPECT_EQ(s.areaFromName("Mud"), 2);
    EXPECT_EQ(s.areaCost(2), 1.0f) << "a cost below 1 is reset";
    EXPECT_EQ(s.build.agentRadius, 0.3f);
    EXPECT_EQ(s.build.tileSize, NavMeshBuildSettings{}.tileSize);
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "NavigationSettings.json: field 'build.tileSize'"));
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "the cost of area \"Mud\""));
}

TEST_F(NavBake, TheFloorIsWalkableAndTheWallIsNot) {
    twoRooms();
    ASSERT_GT(bakeAndLoad(), 0);
    struct Probe {
        const char* where;
        Vec3 point;
        bool walkable;
    };
    const Probe probes[] = {
        {"west room", {-5.0f, 0.0f, 2.0f}, true},
        {"east room", {5.0f, 0.0f, -2.0f}, true},
        {"in the door", {0.0f, 0.0f, 0.0f}, true},
        {"inside the wall", {0.0f, 0.0f, -3.0f}, false},
        {"on top of the wall", {0.0f, 3.0f, -3.0f}, false},
        {"by the wall, within the agent radius", {-0.4f, 0.0f, -3.0f}, false},
        {"beyond the floor", {12.0f, 0.0f, 0.0f}, false},
        {"near the floor's edge", {9.7f, 0.0f, 0.0f}, false},
    };
    // The search is narrowed from the default 0.3 m to 0.1 m, as the wider one could reach mesh
    // beside a border and call a blocked point walkable.
    for (const Probe& p : probes) EXPECT_EQ(walkable(p.point, 0.1f), p.walkable) << p.where;
    const auto hit = nav().samplePosition({-5.0f, 0.5f, 2.0f}, 1.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->position.y, 0.0f, 0.05f) << "the mesh lies on the floor's top";
}

TEST_F(NavBake, TheRulesChooseWhichCollidersAreBaked) {
    // Each case puts one 4 m square platform with its top at y = 5 and
    // asks for the mesh there.
    struct Case {
        const char* what;
        // Called only when the case's turn comes, so the scene holds the objects of one case at a
        // time.
        std::function<void()> build;
        int area;  // -1: nothing baked there
    };
    auto platform = [this](int layer) -> GameObject& {
        return box("Platform", {0.0f, 4.5f, 0.0f}, {4.0f, 1.0f, 4.0f}, layer);
    };
    // The winding decides which side a triangle faces: (b - a) x (c - a) has to point to +y. For
    // 0, 3, 2 that is (0, 0, 4) x (4, 0, 4) = (0, 16, 0), so it faces up; 0, 2, 3 gives the
    // opposite sign.
    auto quad = [this](bool up) {
        auto mesh = std::make_shared<CollisionMesh>();
        mesh->vertices = {{-2.0f, 5.0f, -2.0f}, {2.0f, 5.0f, -2.0f}, {2.0f, 5.0f, 2.0f}, {-2.0f, 5.0f, 2.0f}};
        mesh->indices =
            up ? std::vector<std::uint32_t>{0, 3, 2, 0, 2, 1} : std::vector<std::uint32_t>{0, 2, 3, 0, 1, 2};
        GameObject& o = object("Quad");
        o.setLayer(kWalkableLayer);
        o.addComponent<MeshCollider>().setMesh(mesh);
    };
    const int water = nav().areaFromName("Water");
    // Platforms on layer 12 that expect water show the modifier at work, as that layer bakes
    // nothing by itself. Where a modifier must not change the area the platform is on layer 8, so
    // a mistake would show as water in place of 0.
    const Case cases[] = {
        {"walkable layer", [&] { platform(8); }, 0},
        {"terrain layer", [&] { platform(9); }, 0},
        {"obstacle layer", [&] { platform(10); }, -1},
        {"a layer neither walkable nor blocking", [&] { platform(12); }, -1},
        {"under a rigid body", [&] { platform(8).addComponent<Rigidbody>().setUseGravity(false); }, -1},
        {"under a kinematic body", [&] { platform(8).addComponent<Rigidbody>().setIsKinematic(true); }, -1},
        {"a trigger", [&] { platform(8).get<BoxCollider>()->setIsTrigger(true); }, -1},
        {"a disabled collider", [&] { platform(8).get<BoxCollider>()->setEnabled(false); }, -1},
        {"an inactive object", [&] { platform(8).setActive(false); }, -1},
        {"left out by a modifier", [&] { platform(8).addComponent<NavMeshModifier>().ignoreFromBuild = true; }, -1},
        {"a modifier's area on any layer", [&] { platform(12).addComponent<NavMeshModifier>().area = water; }, water},
        {"a modifier on the parent",
         [&] {
             GameObject& parent = object("Parent");
             parent.addComponent<NavMeshModifier>().area = water;
             platform(12).transform().setParent(&parent.transform());
         },
         water},
        {"a parent's modifier that keeps to its object",
         [&] {
             GameObject& parent = object("Parent");
             auto& m = parent.addComponent<NavMeshModifier>();
             m.area = water;
             m.affectsChildren = false;
             platform(8).transform().setParent(&parent.transform());
         },
         0},
        {"a modifier that keeps the layer's area",
         [&] {
             auto& m = platform(8).addComponent<NavMeshModifier>();
             m.overrideArea = false;
             m.area = water;
         },
         0},
        {"a sphere",
         [&] {
             GameObject& o = object("Ball");
             o.setLayer(8);
             o.transform().setPosition({0.0f, 2.0f, 0.0f});
             o.addComponent<SphereCollider>().setRadius(3.0f);
         },
         0},
        {"a mesh facing up", [&] { quad(true); }, 0},
        {"a mesh facing down", [&] { quad(false); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.build();
        // Cases that expect -1 get a handle above 0 as well, because a bake without a walkable
        // surface still gives an empty mesh that can be added.
        ASSERT_GT(bakeAndLoad(), 0);
        // Within 0.6 m: the mesh over the sphere's cap is flat, below its top.
        EXPECT_EQ(areaAt({0.0f, 5.0f, 0.0f}, 0.6f), c.area);
        // Without this the mesh or the platform of one case would answer for the same point in the
        // next.
        nav().removeAllNavMeshes();
        for (GameObject* root : scene->rootObjects()) world().destroyNow(*root);
    }
}

TEST_F(NavBake, SlopesSteeperThanTheMaximumAreNotWalkable) {
    struct Row {
        float degrees;
        bool walkable;
    };
    // The steepest walkable slope is the lower of agentMaxSlope (45) and the
    // climb over two voxels, atan(0.4 / 0.5) = 38.7 degrees.
    const Row rows[] = {{0.0f, true}, {20.0f, true}, {35.0f, true}, {40.0f, false}, {46.0f, false}, {60.0f, false}};
    // Over 0.5 m a 35 degree ramp rises 0.35 m, within the climb of 0.4 m. At 40 degrees it rises
    // 0.42 m and is refused, although it is below the 45 degree limit.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.degrees);
        GameObject& ramp = box("Ramp", {0.0f, 3.0f, 0.0f}, {10.0f, 0.5f, 4.0f}, kWalkableLayer);
        ramp.transform().setEulerAngles({0.0f, 0.0f, r.degrees});
        ASSERT_GT(bakeAndLoad(), 0);
        // The middle of the ramp's upper face, half of its 0.5 m thickness from the centre and
        // turned with the ramp. At 60 degrees it lies at y = 3 + 0.25 * cos(60) = 3.125.
        const Vec3 top = ramp.transform().transformPoint({0.0f, 0.25f, 0.0f});
        EXPECT_EQ(walkable(top, 0.3f), r.walkable);
        nav().removeAllNavMeshes();
        world().destroyNow(ramp);
    }
}

TEST_F(NavBake, AModifierGivesItsAreaToASurfaceOrToTheFloorInsideAVolume) {
    floor(-10.0f, 10.0f, -5.0f, 5.0f);
    GameObject& puddle = floor(-8.0f, -4.0f, -2.0f, 2.0f, "Puddle");
    // The 1 mm puts the puddle on top of the floor. At the same height two surfaces with different
    // areas would share one place.
    puddle.transform().setPosition(puddle.transform().position() + Vec3(0.0f, 0.001f, 0.0f));
    puddle.addComponent<NavMeshModifier>().area = nav().areaFromName("Water");
    // A water trigger standing on the floor, 1 m deep.
    GameObject& pool = object("Pool");
    pool.setLayer(4);
    pool.transform().setPosition({5.0f, 0.5f, 0.0f});
    auto& volume = pool.addComponent<BoxCollider>();
    volume.setSize({4.0f, 1.0f, 4.0f});
    volume.setIsTrigger(true);
    // With a modifier the trigger acts as a volume without the volume flag being set: it gives its
    // area to the floor between y = 0 and y = 1 and adds no surface of its own.
    pool.addComponent<NavMeshModifier>().area = nav().areaFromName("Water");
    ASSERT_GT(bakeAndLoad(), 0);

    EXPECT_EQ(areaAt({-6.0f, 0.0f, 0.0f}), 3) << "the puddle's surface";
    EXPECT_EQ(areaAt({5.0f, 0.0f, 0.0f}), 3) << "the floor inside the pool";
    // The floor is 1 m below this point and out of the default reach of 0.3 m; the 2 m search that
    // follows does find it.
    EXPECT_EQ(areaAt({5.0f, 1.0f, 0.0f}), -1) << "the pool's top is not a surface";
    EXPECT_NEAR(nav().samplePosition({5.0f, 1.0f, 0.0f}, 2.0f)->position.y, 0.0f, 0.05f);
    EXPECT_EQ(areaAt({0.0f, 0.0f, 0.0f}), 0);
    // The mesh ends 0.5 m inside the edges, so its corner is near (9.5, 4.5). That is 0.42 m away,
    // beyond the 0.3 m reach.
    EXPECT_EQ(areaAt({9.8f, 0.0f, 4.8f}), -1) << "a floor corner, within the radius of the edge";
    EXPECT_EQ(areaAt({8.0f, 0.0f, 3.0f}), 0);
}

TEST_F(NavBake, ANotWalkableVolumeCutsTheFloor) {
    floor(-10.0f, 10.0f, -5.0f, 5.0f);
    GameObject& fence = object("NoGo");
    fence.transform().setPosition({0.0f, 0.5f, 0.0f});
    fence.addComponent<BoxCollider>().setSize({2.0f, 1.0f, 10.0f});
    auto& m = fence.addComponent<NavMeshModifier>();
    m.area = NavigationSettings::kNotWalkableArea;
    // This collider is not a trigger, so the flag is needed to make it a volume. It spans the
    // floor's full 10 m in z and leaves no way round, which is why the path below is only partial.
    m.volume = true;
    ASSERT_GT(bakeAndLoad(), 0);
    EXPECT_FALSE(walkable({0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(nav().calculatePath({-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}).status, NavMeshPathStatus::Partial);
}

TEST_F(NavBake, NothingWalkableBakesAnEmptyMesh) {
    wall(-1.0f, 1.0f, -1.0f, 1.0f);
    auto data = nav().bake(*scene);
    ASSERT_TRUE(data);
    // Having nothing to walk on is a result with a warning, not a failure: the data exists and
    // gets a handle when added, and queries on it find nothing. Damaged data, by contrast, gets
    // the handle 0.
    EXPECT_TRUE(data->empty());
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "no walkable surface"));
    EXPECT_GT(nav().addNavMesh(std::move(*data)), 0);
    EXPECT_FALSE(nav().samplePosition({0.0f, 3.0f, 0.0f}, 5.0f));
}

TEST_F(NavBake, ABigSceneBakesInTilesTheSameOnAnyNumberOfThreads) {
    floor(-50.0f, 50.0f, -50.0f, 50.0f);
    for (int i = 0; i < 8; ++i) {
        const float x = -40.0f + 10.0f * static_cast<float>(i);
        wall(x - 1.0f, x + 1.0f, -20.0f + 3.0f * static_cast<float>(i % 3), 20.0f, "Block");
    }
    NavigationSettings settings = nav().settings();
    settings.build.tileSize = 32;  // 8 m tiles: 13 x 13 of them
    // Collected once, so both bakes start from the same input and can differ only through their
    // thread count.
    const NavMeshSources sources = NavMeshSources::fromScene(*scene, settings);
    NavMeshBakeOptions one, four;
    one.threads = 1;
    four.threads = 4;
    const auto a = bakeNavMesh(sources, settings.build, one);
    const auto b = bakeNavMesh(sources, settings.build, four);
    ASSERT_TRUE(a && b);
    // The floor is 100 m wide, and 100 / 8 = 12.5 tiles is rounded up to 13.
    EXPECT_EQ(a->tilesX, 13);
    EXPECT_EQ(a->tilesZ, 13);
    EXPECT_GE(a->layers.size(), 13u * 13u);
    // Comparing the whole byte form covers the order of the layers too, which must not depend on
    // the thread that finishes first.
    EXPECT_EQ(a->toBytes(), b->toBytes());
    ASSERT_GT(nav().addNavMesh(*a), 0);
    // Across many tiles: straight where nothing is in the way, around the blocks where they are.
    const NavMeshPath open = nav().calculatePath({-45.0f, 0.0f, -40.0f}, {45.0f, 0.0f, -40.0f});
    EXPECT_EQ(open.status, NavMeshPathStatus::Complete);
    EXPECT_EQ(open.corners.size(), 2u) << "tile borders add no corners";
    const NavMeshPath blocked = nav().calculatePath({-45.0f, 0.0f, 0.0f}, {45.0f, 0.0f, 0.0f});
    EXPECT_EQ(blocked.status, NavMeshPathStatus::Complete);
    // The direct way is 90 m, but the blocks reach at least 14 m to either side of z = 0.
    EXPECT_GT(blocked.length(), 110.0f) << "around the ends of the blocks";
}

TEST_F(NavBake, ABakeSurvivesSavingAndLoading) {
    twoRooms();
    auto data = nav().bake(*scene);
    ASSERT_TRUE(data);
    const auto copy = NavMeshData::fromBytes(data->toBytes());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->sourceHash, data->sourceHash);
    EXPECT_EQ(copy->tilesX, data->tilesX);
    EXPECT_TRUE(nearVec(copy->boundsMin, data->boundsMin, 0.0f));
    EXPECT_EQ(copy->build.agentRadius, data->build.agentRadius);
    EXPECT_EQ(copy->layers, data->layers);

    Files& files = engine.files();
    ASSERT_TRUE(saveNavMesh(files, "NavMeshes/Rooms", *data));
    EXPECT_TRUE(files.exists("NavMeshes/Rooms.bytes"));
    auto loaded = loadNavMesh(files, "NavMeshes/Rooms");
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loadNavMesh(files, "NavMeshes/Missing"));
    // The count covers the test up to here, so the save and the successful load must not have
    // logged an error either.
    EXPECT_EQ(log.count(LogLevel::Error), 0u) << "a missing bake is not an error";

    const int original = nav().addNavMesh(*data);
    const NavMeshPath before = nav().calculatePath({-6.0f, 0.0f, -3.0f}, {6.0f, 0.0f, -3.0f});
    // Removed first, so that the second path can come only from the reloaded mesh.
    nav().removeNavMesh(original);
    ASSERT_GT(nav().addNavMesh(std::move(*loaded)), 0);
    const NavMeshPath after = nav().calculatePath({-6.0f, 0.0f, -3.0f}, {6.0f, 0.0f, -3.0f});
    ASSERT_EQ(after.corners.size(), before.corners.size());
    for (std::size_t i = 0; i < after.corners.size(); ++i)
        EXPECT_TRUE(nearVec(after.corners[i], before.corners[i], 0.0f));

    // The same file read as a shipped resource.
    const std::filesystem::path shipped = files.persistentDataPath() / "NavMeshes";
    // The root is the folder above NavMeshes, so the name used for saving finds the same file
    // here.
    Resources resources(shipped.parent_path());
    EXPECT_TRUE(loadNavMesh(resources, "NavMeshes/Rooms"));
}

TEST_F(NavBake, DamagedBakesAreRefusedWithAnError) {
    floor(-5.0f, 5.0f, -5.0f, 5.0f);
    auto data = nav().bake(*scene);
    ASSERT_TRUE(data);
    const std::vector<std::uint8_t> good = data->toBytes();
    struct Case {
        const char* what;
        std::function<std::vector<std::uint8_t>()> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", [] { return std::vector<std::uint8_t>{}; }, "no navigation mesh header"},
        {"another file",
         [] { return std::vector<std::uint8_t>{'{', '}', '\n', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}; },
         "no navigation mesh header"},
        {"a newer version",
         [&] {
             auto b = good;
             // The version is read from byte 4. The reason expected is the version and not the
             // checksum, so a bake in a newer format is named as such.
             b[4] = 9;
             return b;
         },
         "version 9"},
        {"a flipped byte",
         [&] {
             auto b = good;
             b[b.size() / 2] ^= 0x40;
             return b;
         },
         "checksum mismatch"},
        {"cut short",
         [&] {
             auto b = good;
             b.resize(b.size() - 3);
             return b;
         },
         "checksum mismatch"},
        {"absurd tile counts",
         [&] {
             NavMeshData d = *data;
             // toBytes() writes the altered count with a checksum that fits it, which leaves the
             // range check to refuse it.
             d.tilesX = 1 << 20;
             return d.toBytes();
         },
         "tile counts out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        EXPECT_FALSE(NavMeshData::fromBytes(c.bytes(), "test bake"));
        EXPECT_TRUE(log.hasContaining(LogLevel::Error, "test bake: not a usable navigation mesh"));
        EXPECT_TRUE(log.hasContaining(LogLevel::Error, c.reason));
    }
    // A layer damaged before it was saved passes the checksum but not the load.
    const std::function<void(std::vector<std::uint8_t>&)> damages[] = {
        [](std::vector<std::uint8_t>& layer) { layer[0] ^= 0xFF; },       // its header
        [](std::vector<std::uint8_t>& layer) { layer.pop_back(); },       // its voxels cut short
        [](std::vector<std::uint8_t>& layer) { layer.push_back(0x05); },  // a run too many
    };
    for (const auto& damage : damages) {
        NavMeshData bad = *data;
        // One bad layer is enough to refuse the whole mesh: addNavMesh() gives 0 and, as the count
        // at the end shows, nothing stays loaded.
        damage(bad.layers.front());
        auto reread = NavMeshData::fromBytes(bad.toBytes());
        ASSERT_TRUE(reread);
        log.clear();
        EXPECT_EQ(nav().addNavMesh(std::move(*reread)), 0);
        EXPECT_TRUE(log.hasContaining(LogLevel::Error, "Navigation: the mesh cannot be loaded"));
    }
    EXPECT_EQ(nav().navMeshCount(), 0u);
}

TEST_F(NavBake, ACachedBakeIsUsedUntilItsGeometryOrSettingsChange) {
    twoRooms();
    Files& files = engine.files();
    const NavMeshBuildSettings build = nav().settings().build;
    // Collects the sources anew on each call, so that a wall moved in between shows up in the hash
    // that is compared with a saved bake.
    auto current = [&] { return NavMeshSources::fromScene(*scene, nav().settings()); };

    auto first = loadOrBakeNavMesh(current(), build, "NavMeshes/Rooms", nullptr, &files);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->origin, NavMeshOrigin::Baked);
    EXPECT_TRUE(files.exists("NavMeshes/Rooms.bytes"));
    auto second = loadOrBakeNavMesh(current(), build, "NavMeshes/Rooms", nullptr, &files);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->origin, NavMeshOrigin::Cache);
    EXPECT_EQ(second->data.layers, first->data.layers);

    // Moving the south wall 2 m north closes the door and opens a gap at the south end.
    GameObject* south = scene->findRoot("WallSouth");
    south->transform().setPosition(south->transform().position() + Vec3(0.0f, 0.0f, 2.0f));
    auto moved = loadOrBakeNavMesh(current(), build, "NavMeshes/Rooms", nullptr, &files);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->origin, NavMeshOrigin::Baked);
    EXPECT_NE(moved->data.sourceHash, first->data.sourceHash);
    ASSERT_GT(nav().addNavMesh(moved->data), 0);
    EXPECT_FALSE(walkable({0.0f, 0.0f, 0.0f}, 0.1f)) << "the rebuilt mesh has the door closed";
    EXPECT_TRUE(walkable({0.0f, 0.0f, -4.0f}, 0.1f));
    // The new bake replaced the stale file under the same name, so it is now found to be current.
    EXPECT_EQ(loadOrBakeNavMesh(current(), build, "NavMeshes/Rooms", nullptr, &files)->origin, NavMeshOrigin::Cache);

    NavMeshBuildSettings slimmer = build;
    slimmer.agentRadius = 0.3f;
    // Another agent radius makes the cached bake stale although the scene has not changed. This
    // bake replaces the file as well, and the last check of the test depends on that.
    EXPECT_EQ(loadOrBakeNavMesh(current(), slimmer, "NavMeshes/Rooms", nullptr, &files)->origin, NavMeshOrigin::Baked);

    // A shipped bake that is current wins; a stale one is passed over.
    Files shipping(files.persistentDataPath() / "shipped", files.appDataPath());
    ASSERT_TRUE(saveNavMesh(shipping, "NavMeshes/Rooms", moved->data));
    Resources shipped(files.persistentDataPath() / "shipped");
    // The cache now holds the bake for the slimmer agent, while the shipped one fits the normal
    // settings and is taken. With the slimmer settings it is the other way round: the shipped bake
    // does not match and the cached one does.
    EXPECT_EQ(loadOrBakeNavMesh(current(), build, "NavMeshes/Rooms", &shipped, &files)->origin,
              NavMeshOrigin::Resources);
    EXPECT_EQ(loadOrBakeNavMesh(current(), slimmer, "NavMeshes/Rooms", &shipped, &files)->origin, NavMeshOrigin::Cache);
}

// A scene that loads its navigation mesh while it is being built.
const bool kRoomsScene = SceneBuilders::add("NavRooms", [](Scene& s) {
    GameObject& floor = s.createObject("Floor");
    floor.setLayer(kWalkableLayer);
    floor.transform().setPosition({0.0f, -0.5f, 0.0f});
    floor.addComponent<BoxCollider>().setSize({20.0f, 1.0f, 10.0f});
    // Has to come after the floor, as the mesh is made from what the scene holds at this point.
    // Later loads use the file saved under this name while it is still current.
    navigation().loadOrBake(s, "NavMeshes/NavRooms");
});

class NavSceneMesh : public NavTest {
protected:
    NavSceneMesh() : NavTest({}, {"NavRooms"}) {}
};

TEST_F(NavSceneMesh, AScenesMeshIsLoadedWithItAndUnloadedWithIt) {
    // The flag is set by registering the builder during static initialisation. Without that
    // registration the load below would have no scene to build.
    ASSERT_TRUE(kRoomsScene);
    engine.scenes().load("NavRooms", LoadMode::Additive);
    // A load or unload is given one frame to take effect before the meshes are counted.
    frame();
    ASSERT_EQ(nav().navMeshCount(), 1u);
    EXPECT_TRUE(nav().samplePosition({3.0f, 0.0f, 2.0f}, 0.1f));
    EXPECT_TRUE(engine.files().exists("NavMeshes/NavRooms.bytes")) << "the bake was cached";

    engine.scenes().unload("NavRooms");
    frame();
    EXPECT_EQ(nav().navMeshCount(), 0u);
    EXPECT_FALSE(nav().samplePosition({3.0f, 0.0f, 2.0f}, 0.1f));

    // Loading it again finds the cached bake current.
    log.clear();
    engine.scenes().load("NavRooms", LoadMode::Additive);
    frame();
    EXPECT_EQ(nav().navMeshCount(), 1u);
    // The log was cleared after the first load, which had to bake, so only messages of the second
    // load are searched.
    EXPECT_FALSE(log.hasContaining(LogLevel::Info, "baking")) << "no second bake";
}

}  // namespace
}  // namespace engine::testkit
