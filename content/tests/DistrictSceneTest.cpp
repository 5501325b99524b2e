/*
 * Builds the default district into a scene with physics and checks that the game's sensors and
 * guards find in it what the layout describes. The tests go from the pieces' layers, colliders and
 * named objects, over rays against ground, walls and rope anchors, to climbing, obstacle and
 * surface sensors put at places computed from the layout. Since the expected positions come from
 * the layout that was built, scene and plan are compared with each other. Moved objects get one or
 * two frames before their sensors or guards are judged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "content/city/District.hpp"
#include "content/city/DistrictBuilder.hpp"
#include "content/city/DistrictGenerator.hpp"
#include "engine/navigation/NavMeshModifier.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "player/sensors/ClimbingSensors.hpp"
#include "player/sensors/DontGoTrowBuilding.hpp"
#include "player/sensors/ObstacleHelper.hpp"
#include "player/sensors/SurfaceSensor.hpp"

using namespace content::city;
using engine::GameObject;
using engine::LayerMask;
using engine::Vec3;

namespace {

// The default district built into a test scene with real physics; the
// hero's sensors are put in it one at a time, set up as a hero template
// would aim them at the district's layers.
class DistrictScene : public engine::testkit::EngineTest {
protected:
    DistrictScene() : layout(GenerateDistrict(DistrictParameters{})) {
        root = &BuildDistrict(*scene, layout);
        frame();  // the physics world takes the colliders in
    }

    int layer(std::string_view name) const { return engine.settings().layerFromName(name); }
    LayerMask mask(std::string_view name) const { return LayerMask::only(layer(name)); }

    // The solid part of a building whose plan contains the point, if any.
    const Building* buildingAt(Vec3 p) const {
        // The first part's plan stands for the whole building and height plays no part, so a point
        // over the roof counts as within it. The result points into layout.buildings and can be
        // compared with the address of an element.
        for (const Building& b : layout.buildings)
            if (b.parts.front().containsPlan(p)) return &b;
        return nullptr;
    }

    DistrictLayout layout;
    GameObject* root = nullptr;
};

TEST_F(DistrictScene, EveryPieceIsOnTheLayerItsReadersLookFor) {
    // The guard knows walkable ground by a fixed layer number, so the named ground layer must
    // resolve to that very number.
    ASSERT_EQ(layer(DistrictLayers::Ground), Game::DontGoTrowBuilding::kWalkableLayer);
    ASSERT_EQ(layout.ground.size(), root->findChild("Ground")->childCount());
    for (const auto& piece : root->findChild("Ground")->children()) {
        EXPECT_EQ(piece->layer(), layer("Walkable")) << piece->name();
        ASSERT_NE(piece->get<engine::BoxCollider>(), nullptr);
        EXPECT_FALSE(piece->get<engine::BoxCollider>()->isTrigger());
    }
    int guards = 0;
    for (const auto& building : root->findChild("Buildings")->children()) {
        for (const auto& part : building->children()) {
            EXPECT_EQ(part->layer(), layer("ComplexStaticObject")) << building->name() << "/" << part->name();
            // The foundation is left out; every other part must hold its own guard, so a building
            // of two such parts adds two to the count.
            if (part->name() == "Foundation") continue;
            GameObject* guard = part->findChild("Guard");
            ASSERT_NE(guard, nullptr) << building->name() << "/" << part->name();
            EXPECT_EQ(guard->layer(), 2) << "rays skip the guards by default";
            EXPECT_TRUE(guard->get<engine::BoxCollider>()->isTrigger());
            EXPECT_NE(guard->get<Game::DontGoTrowBuilding>(), nullptr);
            ++guards;
        }
    }
    EXPECT_GE(guards, static_cast<int>(layout.buildings.size()));
    for (const auto& obstacle : root->findChild("Obstacles")->children())
        EXPECT_EQ(obstacle->layer(), layer("SimpleStaticObject")) << obstacle->name();

    GameObject* pool = root->findPath(DistrictNames::Pool);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->layer(), layer("Water"));
    EXPECT_TRUE(pool->get<engine::BoxCollider>()->isTrigger());
    EXPECT_FLOAT_EQ(pool->transform().position().y, layout.pool.surfaceHeight) << "the pivot is the surface";
    ASSERT_NE(pool->get<engine::NavMeshModifier>(), nullptr);
    EXPECT_EQ(pool->get<engine::NavMeshModifier>()->area, 3) << "the navigation area \"Water\"";

    GameObject* spawn = root->findPath(DistrictNames::PlayerSpawn);
    ASSERT_NE(spawn, nullptr);
    EXPECT_NEAR((spawn->transform().position() - layout.spawn.position).magnitude(), 0.0f, 1e-4f);
    const Vec3 facing = spawn->transform().forward();
    // Yaw is in degrees, turning from +z towards +x: 0 gives a forward x of 0, and 90 gives 1.
    EXPECT_NEAR(facing.x, std::sin(layout.spawn.yaw * 3.14159265f / 180.0f), 1e-4f);
    EXPECT_EQ(root->findPath(DistrictNames::Targets)->childCount(), layout.targets.size());
    EXPECT_EQ(root->findPath(DistrictNames::RopeAnchors)->childCount(), layout.ropeAnchors.size());
    EXPECT_EQ(District::Find(), root->get<District>());
}

TEST_F(DistrictScene, TheSpawnStandsOnWalkableGroundWithRoomAbove) {
    auto& physics = engine::physics();
    const Vec3 spawn = layout.spawn.position;
    // Starts a metre over the feet, so a hit at the spawn's height comes after 1 m of the 2 m
    // allowed.
    const auto down = physics.raycast(spawn + Vec3::up(), Vec3::down(), 2.0f);
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->point.y, spawn.y, 1e-4f);
    EXPECT_EQ(down->collider->gameObject().layer(), layer("Walkable"));
    // Starting 0.1 m up keeps the ray clear of the ground the spawn stands on.
    EXPECT_FALSE(physics.raycast(spawn + Vec3::up() * 0.1f, Vec3::up(), 10.0f)) << "open sky over the spawn";
}

// A hero-like root facing `forward` at `feet`, with the climbing sensors'
// probes at 1.8 m and 0.5 m, hooked on the building layer.
TEST_F(DistrictScene, TheClimbingSensorsFindTheWallsAndTheirTopEdge) {
    GameObject& hero = object("Hero");
    GameObject& top = hero.createChild("Top");
    top.transform().setLocalPosition({0.0f, 1.8f, 0.0f});
    GameObject& bottom = hero.createChild("Bottom");
    bottom.transform().setLocalPosition({0.0f, 0.5f, 0.0f});
    auto& sensors = hero.addComponent<Game::ClimbingSensors>();
    sensors.TopPoint = engine::Ref<engine::Transform>(&top.transform());
    sensors.BottomPoint = engine::Ref<engine::Transform>(&bottom.transform());
    sensors.playerTransform = engine::Ref<engine::Transform>(&hero.transform());
    sensors.HookLayerMask = mask(DistrictLayers::Building);

    auto check = [&](Vec3 feet) {
        hero.transform().setPosition(feet);  // facing +z
        frame();
        // This state stays on the sensor between calls, so it is cleared to have every place
        // judged on its own. Otherwise a wall found at the last place could affect the next
        // answer.
        sensors.prevHasWall = false;
        bool hasWall = false, toTop = false;
        sensors.CheckWall(hasWall, toTop);
        return std::pair{hasWall, toTop};
    };
    for (const Building& b : layout.buildings) {
        const Box& body = b.parts.front();
        const float x = body.center().x;
        const float face = body.min.z - 0.5f;  // half a metre before the south wall
        // The probes are 1.8 m and 0.5 m above the feet. At the foot they are at 1.95 m and 0.65
        // m, both facing the wall. With the feet 1 m under the roof, the upper one is 0.8 m above
        // the edge and the lower one 0.5 m below it, which is the case reported as the top. With
        // the feet 0.5 m over the roof, both look past it.
        EXPECT_EQ(check({x, 0.15f, face}), std::pair(true, false)) << "at the foot of a wall";
        EXPECT_EQ(check({x, body.max.y - 1.0f, face}), std::pair(false, true)) << "at its top edge";
        EXPECT_EQ(check({x, body.max.y + 0.5f, face}), std::pair(false, false)) << "above the roof";
    }
}

TEST_F(DistrictScene, RopeRaysOnTheWallLayerHitTheAnchorsOnClimbableFaces) {
    auto& physics = engine::physics();
    ASSERT_FALSE(layout.ropeAnchors.empty());
    for (const RopeAnchor& a : layout.ropeAnchors) {
        // Starts 2 m out from the face and looks back along the normal, so the wall should be met
        // at 2 m of the 5 m allowed.
        const Vec3 from = a.point + a.normal * 2.0f;
        const auto hit = physics.raycast(from, -a.normal, 5.0f, mask(DistrictLayers::Building));
        ASSERT_TRUE(hit) << "anchor of building " << a.building;
        EXPECT_NEAR((hit->point - a.point).magnitude(), 0.0f, 1e-3f);
        // The upward part of a unit normal is the cosine of the surface's tilt, so a value under
        // 0.5 means steeper than 60 degrees.
        EXPECT_LT(std::abs(hit->normal.y), 0.5f) << "a climb angle";
        EXPECT_NEAR(hit->normal.x, a.normal.x, 1e-4f);
        EXPECT_NEAR(hit->normal.z, a.normal.z, 1e-4f);
    }
}

TEST_F(DistrictScene, TheObstacleFinderSeesEveryObstacleAsLowOrMedium) {
    for (const ObstaclePiece& o : layout.obstacles) {
        const Vec3 size = o.box.size();
        const Vec3 c = o.box.center();
        // Up to a long face, along the obstacle's thin axis, from both sides.
        const Vec3 axis = size.x < size.z ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
        const float half = (size.x < size.z ? size.x : size.z) * 0.5f;
        for (float side : {-1.0f, 1.0f}) {
            // The feet are 1 m from the face: an obstacle 0.4 m thick has a half of 0.2, which
            // puts them 1.2 m from its centre. The sign of side picks the face, and -side turns
            // the look back at the box.
            const Vec3 feet = Vec3(c.x, 0.15f, c.z) + axis * (side * (half + 1.0f));
            const Game::Obstacle found =
                Game::ObstacleHelper::FindObstacle(feet, axis * -side, 3.0f, 3.0f, mask(DistrictLayers::Obstacle));
            const Game::ObstacleType want =
                o.kind == ObstacleKind::Low ? Game::ObstacleType::ObstacleLow : Game::ObstacleType::ObstacleMedium;
            EXPECT_EQ(found.Type, want) << "obstacle at (" << c.x << ", " << c.z << ") of height " << o.height;
            // The wall point is expected at the height of the box's top, not where a ray might
            // strike its side.
            EXPECT_NEAR(found.WallPoint.y, o.box.max.y, 1e-3f);
        }
    }
}

// A kinematic body carrying a small trigger sphere and a surface sensor
// looking for ground and water.
TEST_F(DistrictScene, TheSurfaceSensorFindsThePoolAndTheGround) {
    GameObject& body = object("Body");
    body.addComponent<engine::Rigidbody>().setIsKinematic(true);
    GameObject& child = body.createChild("Sensor");
    auto& sphere = child.addComponent<engine::SphereCollider>();
    sphere.setRadius(0.25f);
    sphere.setIsTrigger(true);
    auto& sensor = child.addComponent<Game::SurfaceSensor>();
    sensor.SurfaceLayerMask = LayerMask(engine.settings().maskFromNames({"Walkable", "Water"}));
    // Two frames go by after the move, so that the readings belong to the new place and not to the
    // one before.
    auto moveTo = [&](Vec3 p) {
        body.transform().setPosition(p);
        frame();
        frame();
    };
    const WaterPool& pool = layout.pool;
    const Vec3 overPool(pool.basin.centerX(), pool.surfaceHeight + 1.0f, pool.basin.centerZ());
    moveTo(overPool);
    EXPECT_TRUE(sensor.AboveWater());
    EXPECT_FALSE(sensor.InWater());
    EXPECT_NEAR(sensor.CurrWaterSurfaceHeight(), pool.surfaceHeight, 1e-4f);

    moveTo(overPool - Vec3::up() * 1.5f);  // half a metre under the surface
    EXPECT_TRUE(sensor.InWater());
    EXPECT_FALSE(sensor.AboveWater()) << "in the water wins";
    EXPECT_NEAR(sensor.CurrWaterSurfaceHeight(), pool.surfaceHeight, 1e-4f);
    // Water and ground are reported separately: the floor is found even while the sensor is under
    // the surface, and each has its own height.
    EXPECT_TRUE(sensor.AboveGround()) << "the pool's floor is within reach";
    EXPECT_NEAR(sensor.CurrGroundSurfaceHeight(), pool.floorHeight, 1e-4f);

    // Coming straight from the pool, this also shows that the water readings are cleared on
    // leaving.
    moveTo(layout.spawn.position + Vec3::up());
    EXPECT_FALSE(sensor.InWater());
    EXPECT_FALSE(sensor.AboveWater());
    EXPECT_TRUE(sensor.AboveGround());
    EXPECT_NEAR(sensor.CurrGroundSurfaceHeight(), layout.spawn.position.y, 1e-4f);
}

// What the building guard's search meets on a try whose probe is still
// inside a building: a ray down from inside the walls ends on the building's
// own foundation, so the search walks on; it neither finds walkable ground
// inside the walls nor nothing at all (which would end the search there).
TEST_F(DistrictScene, ARayDownFromInsideABuildingMeetsItsFoundation) {
    auto& physics = engine::physics();
    for (const Building& b : layout.buildings) {
        for (const Box& part : b.parts) {
            // Half a metre under the top of each part, so inside its walls. Below an upper part
            // the ray may end on the part beneath instead of the foundation; the checks accept
            // both, as they ask for the building layer and the same building's plan.
            const Vec3 inside(part.center().x, part.max.y - 0.5f, part.center().z);
            const auto hit = physics.raycast(inside, Vec3::down());
            ASSERT_TRUE(hit) << "building of " << b.storeys << " storeys";
            EXPECT_EQ(hit->collider->gameObject().layer(), layer(DistrictLayers::Building));
            EXPECT_TRUE(buildingAt(hit->point) == &b);
        }
    }
}

// A body tagged "Player" that ends up inside a building (as a fast one
// tunnelling through a wall would) is put back on walkable ground outside.
TEST_F(DistrictScene, TheBuildingGuardPutsAHeroInsideABuildingBackOnTheStreet) {
    struct Case {
        const char* what;
        int building;
        float height;  // above the ground
    };
    // Both indices address layout.buildings below, so a negative one must end the test here.
    ASSERT_GE(layout.tallestBuilding, 0);
    ASSERT_GE(layout.climbBuilding, 0);
    const float tallestTop = layout.buildings[layout.tallestBuilding].roofHeight;
    const Case cases[] = {{"a low building", layout.climbBuilding, 1.0f},
                          {"a tower, near its top", layout.tallestBuilding, tallestTop - 5.0f},
                          {"a tower, on the ground floor", layout.tallestBuilding, 1.0f}};
    GameObject& hero = object("Hero");
    hero.setTag("Player");
    // Kinematic, so neither gravity nor contact with the walls moves the hero, and a change of
    // position below comes from the guard.
    hero.addComponent<engine::Rigidbody>().setIsKinematic(true);
    hero.addComponent<engine::SphereCollider>().setRadius(0.4f);
    hero.transform().setPosition(layout.spawn.position + Vec3::up());
    frame();
    for (const Case& c : cases) {
        // The last part is the topmost, and its centre serves for the heights near the roof as
        // well as for those at 1 m.
        const Box& body = layout.buildings[c.building].parts.back();
        const Vec3 inside(body.center().x, c.height, body.center().z);
        hero.transform().setPosition(inside);
        frame();
        frame();
        const Vec3 now = hero.transform().position();
        EXPECT_GT((now - inside).magnitude(), 1.0f) << c.what << ": the guard moved the hero";
        // This compares plans alone, so being lifted onto a roof would fail too.
        EXPECT_EQ(buildingAt(now), nullptr) << c.what << ": now at (" << now.x << ", " << now.y << ", " << now.z << ")";
        const auto ground = engine::physics().raycast(now, Vec3::down(), 3.0f);
        ASSERT_TRUE(ground) << c.what;
        EXPECT_EQ(ground->collider->gameObject().layer(), layer("Walkable")) << c.what;
        EXPECT_NEAR(ground->distance, 1.0f, 1e-3f) << c.what << ": a metre above the ground";
        // Back to the spawn, with a frame to take effect, so the next case again enters its
        // building from outside.
        hero.transform().setPosition(layout.spawn.position + Vec3::up());
        frame();
    }
}

}  // namespace
