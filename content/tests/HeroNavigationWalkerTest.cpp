// The hero's body walked by the navigation-mesh walker over a baked mesh: a
// waypoint click routes him around a wall to his goal with his own
// locomotion; an unreachable goal leaves him standing at the nearest
// reachable point; small clicks do not re-route; a picked enemy in range is
// attacked standing, and one that dies stops the walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "camera/demo/RTSProjector.hpp"
#include "camera/input/InputManager.hpp"
#include "camera/manager/CameraManager.hpp"
#include "city/EntityManager.hpp"
#include "content/tests/HeroFixture.hpp"
#include "engine/navigation/NavMeshAgent.hpp"
#include "engine/navigation/Navigation.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Projector.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "engine/ui/Image.hpp"
#include "player/body/PlayerDieManager.hpp"
#include "player/damage/HitEntity.hpp"
#include "player/navigation/AIController.hpp"

using engine::Vec2;
using engine::Vec3;
using Game::Character::CharacterController::AIController;
using Game::Character::Input::InputManager;
using Game::Character::Input::InputPreset;
using Game::Character::Input::InputType;

namespace {

// Fixture for the walker tests. A test lays its walls first, then calls walkerScene(), which bakes
// the mesh from the scene as it stands and adds the walker. After that it steers him either by
// writing input records, which take effect in the next frame(), or by calling SetTarget() and
// Activate() directly. The results are read from three places: the walker's own target, the
// agent's path and the body's position.
class HeroNavigationWalker : public herotest::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        auto module = std::make_unique<engine::Navigation>();
        // The raw pointer is taken before the move below empties the unique_ptr. The module itself
        // stays at the same address, so nav remains usable for the later bake.
        nav = module.get();
        engine.addModule(std::move(module));
    }

    // A static obstacle box on the "SimpleStaticObject" layer.
    void wall(Vec3 centre, Vec3 size) {
        engine::GameObject& o = object("Wall");
        o.setLayer(engine.settings().layerFromName("SimpleStaticObject"));
        o.transform().setPosition(centre);
        o.addComponent<engine::BoxCollider>().setSize(size);
    }

    // The hero at the origin facing +z, the mesh baked under him, and the
    // walker in place of his player step (he is walked, not played).
    void walkerScene() {
        // The hero has to exist before the walker is added to his body, and the walls have to
        // exist before the bake, because a wall added later would not be in the mesh. The
        // assertions here return from the function on failure, so it must stay void.
        spawn();
        auto data = nav->bake(*scene);
        ASSERT_TRUE(data.has_value());
        ASSERT_GT(nav->addNavMesh(std::move(*data)), 0);
        hub = &InputManager::Instance();
        player->setEnabled(false);
        agent = body->get<engine::NavMeshAgent>();
        ASSERT_NE(agent, nullptr);
        // The agent only plans: with both flags off it does not write the transform, and the body
        // is carried by the hero's own locomotion.
        agent->updatePosition = false;
        agent->updateRotation = false;
        walker = &body->addComponent<AIController>();
        run(0.3f);  // settle on the ground
        ASSERT_TRUE(agent->isOnNavMesh());
    }

    // What a click-to-move preset writes for a click on the ground.
    void click(Vec3 at) {
        // The record stays valid until release(), so a test runs a frame in between for the walker
        // to read the click. The hub pointer is set in walkerScene(), which must come first.
        auto& record = hub->GetInputArray()[static_cast<std::size_t>(InputType::WaypointPos)];
        record.Valid = true;
        record.Value = at;
    }
    void release() { hub->GetInputArray()[static_cast<std::size_t>(InputType::WaypointPos)].Valid = false; }
    // One frame with this input held.
    void holdFor1Frame(InputType type, Game::Character::Input::InputValue value) {
        // Sets, steps and clears in one call, so the input is seen for exactly one frame and
        // cannot leak into the next step of the test.
        auto& record = hub->GetInputArray()[static_cast<std::size_t>(type)];
        record.Valid = true;
        record.Value = value;
        frame();
        record.Valid = false;
    }

    // Frames until the hero has stood still (under 0.05 m/s) for half a second.
    void walkUntilStanding(float limitSeconds, std::vector<Vec3>* trail = nullptr) {
        // Counts slow frames in a row: 25 frames of 0.02 s make the half second. He also starts
        // from rest, so the count lets him take a moment to set off without ending the wait at
        // once.
        int still = 0;
        // A limit of 30 s gives 1500 frames. Running into the limit is not reported, so callers
        // check afterwards where he stands.
        for (int i = 0; i < static_cast<int>(limitSeconds / 0.02f) && still < 25; ++i) {
            frame();
            if (trail) trail->push_back(player->transform().position());
            const Vec3 v = body->get<engine::Rigidbody>()->velocity();
            // One faster frame starts the count again. Only horizontal speed counts, so settling
            // up or down does not matter.
            still = std::sqrt(v.x * v.x + v.z * v.z) < 0.05f ? still + 1 : 0;
        }
    }

    // Height is left out, so a body resting slightly above or below a target point does not add to
    // the distance.
    float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

    // A gang member at full health standing at `at`, known to the entity registry.
    Game::HitEntity& enemyAt(Vec3 at) {
        engine::GameObject& o = object("Enemy");
        o.transform().setPosition(at);
        Game::HitEntity& enemy = o.addComponent<Game::HitEntity>();
        enemy.Faction = Game::Faction::Gang;
        enemy.Health.Setup(100.0f, 100.0f);
        // The click tests expect the walker to pick this enemy from a point beside it, so it is
        // registered before any click is made.
        Game::EntityManager::Instance().Register(enemy);
        return enemy;
    }

    engine::Navigation* nav = nullptr;
    InputManager* hub = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    AIController* walker = nullptr;
};

TEST_F(HeroNavigationWalker, AClickWalksTheHeroAroundTheWallToTheGoal) {
    wall({0.0f, 1.5f, 5.0f}, {8.0f, 3.0f, 0.6f});  // across his way, x in [-4, 4]
    walkerScene();
    const Vec3 goal{0.0f, 0.0f, 10.0f};
    click(goal);
    std::vector<Vec3> trail;
    frame();
    release();
    EXPECT_TRUE(agent->hasPath());
    // A straight path has two corners, its start and its end; a third one means a bend.
    EXPECT_GT(agent->path().corners.size(), 2u) << "the path bends around the wall";

    walkUntilStanding(30.0f, &trail);
    const Vec3 end = player->transform().position();
    EXPECT_LT(flatDistance(end, goal), 1.6f) << "he stops within a metre or so of his goal";
    for (const Vec3& p : trail) {
        // The wall fills z from 4.7 to 5.3. With a sample every 0.02 s he would need 30 m/s to
        // cross those 0.6 m unseen. The test is on his centre, not on the width of his body.
        const bool insideWall = std::fabs(p.x) < 4.0f && std::fabs(p.z - 5.0f) < 0.3f;
        ASSERT_FALSE(insideWall) << "he walked through the wall at (" << p.x << ", " << p.z << ")";
    }
    // The wall ends at x = 4 on either side, so a trail that reaches past 4 shows a real detour
    // and not a way over the top.
    float widest = 0.0f;
    for (const Vec3& p : trail) widest = std::max(widest, std::fabs(p.x));
    EXPECT_GT(widest, 4.0f) << "he went round an end of the wall";
}

TEST_F(HeroNavigationWalker, AnUnreachableGoalLeavesHimStandingAtTheNearestReachablePoint) {
    // A closed pen of walls around the goal.
    wall({10.0f, 1.5f, 6.0f}, {6.0f, 3.0f, 0.6f});
    wall({10.0f, 1.5f, 14.0f}, {6.0f, 3.0f, 0.6f});
    // The side walls are 8.6 m long, from z = 5.7 to 14.3, so they cover the full thickness of the
    // front and back walls and leave no gap at the corners.
    wall({7.0f, 1.5f, 10.0f}, {0.6f, 3.0f, 8.6f});
    wall({13.0f, 1.5f, 10.0f}, {0.6f, 3.0f, 8.6f});
    walkerScene();
    const Vec3 goal{10.0f, 0.0f, 10.0f};
    click(goal);
    frame();
    release();
    // Partial means that the path ends at the closest point that can be reached instead of at the
    // goal.
    EXPECT_EQ(agent->pathStatus(), engine::NavMeshPathStatus::Partial);
    walkUntilStanding(30.0f);
    const Vec3 end = player->transform().position();
    EXPECT_FALSE(agent->hasPath());
    // The nearest outer face of the pen is 3.3 m from the goal (x = 6.7 against 10), so anyone
    // outside passes 2.5 with room to spare. The farthest outer corner is hypot(3.3, 4.3), about
    // 5.4 m away, which fits under the 6 m below.
    EXPECT_GT(flatDistance(end, goal), 2.5f) << "he never gets into the pen";
    EXPECT_LT(flatDistance(end, goal), 6.0f) << "he stands at the pen's wall, nearest the goal";
    // The distances alone would accept a spot in an inner corner of the pen, about 4.6 m from the
    // goal, so the rectangle between the walls' centre lines is ruled out as well.
    EXPECT_FALSE(end.x > 7.0f && end.x < 13.0f && end.z > 6.0f && end.z < 14.0f);
}

TEST_F(HeroNavigationWalker, ClicksWithinTheToleranceDoNotReRoute) {
    walkerScene();
    // No frame runs between these calls, so SetTarget() has to update the target and the agent's
    // destination at once.
    walker->SetTarget({0.0f, 0.0f, 8.0f});
    EXPECT_TRUE(engine::testkit::nearVec(walker->targetPos, {0.0f, 0.0f, 8.0f}, 1e-5f));
    // Half a metre from the target in force, so the old one is kept. The next call is 1.5 m from
    // that same target and replaces it.
    walker->SetTarget({0.5f, 0.0f, 8.0f});
    EXPECT_TRUE(engine::testkit::nearVec(walker->targetPos, {0.0f, 0.0f, 8.0f}, 1e-5f));
    EXPECT_NEAR(agent->destination().x, 0.0f, 0.05f);
    walker->SetTarget({1.5f, 0.0f, 8.0f});
    EXPECT_TRUE(engine::testkit::nearVec(walker->targetPos, {1.5f, 0.0f, 8.0f}, 1e-5f));
    EXPECT_NEAR(agent->destination().x, 1.5f, 0.05f);
}

TEST_F(HeroNavigationWalker, AClickNearAnEnemyWalksToItAndAttacksUntilItDies) {
    walkerScene();
    Game::HitEntity& enemy = enemyAt({0.0f, 0.0f, 15.0f});

    // The click lands 1.5 m beside the enemy, yet the enemy itself becomes the target. At 15 m he
    // is out of attack range, so the walk comes first.
    click({1.5f, 0.0f, 15.0f});
    frame();
    release();
    ASSERT_EQ(walker->enemyTarget.get(), &enemy);
    walkUntilStanding(20.0f);
    EXPECT_TRUE(walker->attackEnemy);
    const float distance = flatDistance(player->transform().position(), enemy.transform().position());
    EXPECT_LT(distance, walker->AttackDistance);
    EXPECT_FALSE(agent->hasPath()) << "the agent stops while he attacks";

    // 1000 damage against 100 health kills in a single hit.
    enemy.OnHit(Game::DamageType::Instant, nullptr, 1000.0f, enemy.transform().position(), Vec3::up(), 0.0f);
    ASSERT_TRUE(enemy.Dead);
    // The walker reacts to the death in its own step, so one frame has to pass before the target
    // is checked.
    frame();
    EXPECT_EQ(walker->enemyTarget.get(), nullptr);
    EXPECT_FALSE(walker->attackEnemy);
    EXPECT_FALSE(agent->hasPath());
}

// While he attacks he stands where he is, looks 1.6 m above the enemy's feet
// and does not walk off out of his attack range.
TEST_F(HeroNavigationWalker, AnEnemyInRangeIsAttackedStandingWithTheLookPointAboveItsFeet) {
    walkerScene();
    // Three metres to his right, well within the 5 m attack range.
    const Vec3 enemyFeet = player->transform().position() + Vec3{3.0f, 0.0f, 0.0f};
    Game::HitEntity& enemy = enemyAt(enemyFeet);
    click(enemyFeet + Vec3{0.5f, 0.0f, 0.0f});
    frame();
    release();
    ASSERT_EQ(walker->enemyTarget.get(), &enemy);
    // The enemy is already in range, so the attack begins in the very frame that takes the click,
    // with no approach.
    ASSERT_TRUE(walker->attackEnemy);

    const Vec3 start = player->transform().position();
    // 100 frames are two seconds, long enough for a slow drift towards the enemy to show in the
    // distance below.
    for (int i = 0; i < 100; ++i) {
        frame();
        ASSERT_TRUE(walker->attackEnemy) << "still attacking after " << i << " frames";
        EXPECT_TRUE(engine::testkit::nearVec(driver->input.lookPos,
                                             enemy.transform().position() + Vec3{0.0f, 1.6f, 0.0f}, 1e-4f));
    }
    EXPECT_TRUE(engine::testkit::nearVec(driver->input.camMove, Vec3::zero(), 1e-6f)) << "no move while he attacks";
    EXPECT_LT(flatDistance(player->transform().position(), start), 0.3f) << "he stands where he began the attack";
    EXPECT_FALSE(agent->hasPath());
}

TEST_F(HeroNavigationWalker, TheGroundMarkerShowsAClickInWhiteAndAPickedEnemyInRedButNotAStickMove) {
    engine::GameObject& markerObject = object("Marker");
    engine::Projector& projector = markerObject.addComponent<engine::Projector>();
    projector.material = engine::Material::create("Standard");
    // The marker hangs this far above the marked point, hence the y of 10 in the positions
    // expected below.
    markerObject.addComponent<Game::Character::Extras::RTSProjector>().Distance = 10.0f;
    walkerScene();
    // Switched off after the scene has settled, so that finding it on later proves that the click
    // did it.
    projector.setEnabled(false);

    click({2.0f, 0.0f, 6.0f});
    frame();
    release();
    EXPECT_TRUE(projector.enabled());
    EXPECT_TRUE(engine::testkit::nearVec(markerObject.transform().position(), {2.0f, 10.0f, 6.0f}, 1e-4f));
    EXPECT_EQ(projector.material->color(), (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));

    // A move set by the stick is not marked: the marker stays where it was.
    walker->stickMove = true;
    // This point is about 6.7 m from the last target, far beyond the re-route tolerance, so it is
    // the stick flag that keeps the marker in place.
    walker->SetTarget({-4.0f, 0.0f, 3.0f});
    EXPECT_TRUE(engine::testkit::nearVec(markerObject.transform().position(), {2.0f, 10.0f, 6.0f}, 1e-4f));
    // Cleared so that the flag cannot keep the next click from being marked.
    walker->stickMove = false;

    Game::HitEntity& enemy = enemyAt({0.0f, 0.0f, 15.0f});
    engine::GameObject& enemyObject = enemy.gameObject();
    click({1.5f, 0.0f, 15.0f});
    frame();
    release();
    ASSERT_EQ(walker->enemyTarget.get(), &enemy);
    EXPECT_TRUE(engine::testkit::nearVec(markerObject.transform().position(), {0.0f, 10.0f, 15.0f}, 1e-4f))
        << "the enemy is marked, not the click beside it";
    EXPECT_EQ(projector.material->color(), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    // The marker follows a moving enemy frame by frame.
    enemyObject.transform().setPosition({3.0f, 0.0f, 15.0f});
    // No click is held here, so the marker can only move by following the enemy.
    frame();
    EXPECT_TRUE(engine::testkit::nearVec(markerObject.transform().position(), {3.0f, 10.0f, 15.0f}, 1e-4f));
}

TEST_F(HeroNavigationWalker, UnderTheRpgPresetTheStickSetsADestinationTenMetresAlongTheCamerasGroundAxes) {
    Game::CameraManager& cameras = object("CameraManager").addComponent<Game::CameraManager>();
    walkerScene();
    const struct {
        const char* what;
        InputPreset preset;
        Vec2 stick;
        Vec3 ahead;  // from where he stands; zero: the destination stays
    } rows[] = {
        {"forward", InputPreset::RPG, {0.0f, 1.0f}, {10.0f, 0.0f, 0.0f}},
        {"right", InputPreset::RPG, {1.0f, 0.0f}, {0.0f, 0.0f, -10.0f}},
        {"half back, half left", InputPreset::RPG, {-0.5f, -0.5f}, {-5.0f, 0.0f, 5.0f}},
        {"another preset", InputPreset::ThirdPerson, {0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}},
    };
    // With the camera turned 90 degrees, stick up means +x and stick right means -z. Half back and
    // half left therefore gives -5 in x and +5 in z. The tilt must not shorten the step:
    // unflattened, the forward row would reach only about 8.7 m.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The camera looks along +x, tilted 30 degrees down.
        cameras.transform().setRotation(engine::Quat::fromEuler(30.0f, 90.0f, 0.0f));
        hub->InputPreset = row.preset;
        // Activating puts the target back where he stands, so no row inherits the last one's
        // destination. The row with the other preset depends on it, as it expects the target to
        // stay at his feet.
        walker->Activate(true);
        // The rows before set this flag, and the last row expects it to stay false.
        walker->stickMove = false;
        const Vec3 at = player->transform().position();
        holdFor1Frame(InputType::Move, row.stick);
        EXPECT_TRUE(engine::testkit::nearVec(walker->targetPos, at + row.ahead, 1e-3f));
        const bool moved = row.preset == InputPreset::RPG;
        EXPECT_EQ(walker->stickMove, moved);
        if (moved) {
            // Compared on the ground plane only, so the height of the agent's destination plays no
            // part.
            EXPECT_NEAR(flatDistance(agent->destination(), at + row.ahead), 0.0f, 0.05f);
        }
    }
}

TEST_F(HeroNavigationWalker, TheResetInputRestoresTheBody) {
    walkerScene();
    player->OnHit(Game::DamageType::Bullet, nullptr, 60.0f, player->transform().position(), Vec3::up(), 0.0f);
    ASSERT_LT(player->Health.Current, player->Health.Max);
    ASSERT_FALSE(player->Dead);
    // Health is checked again after a pause, so that the recovery below can be put down to the
    // reset input and not to healing over time.
    run(0.2f);
    ASSERT_LT(player->Health.Current, player->Health.Max) << "nothing heals him meanwhile";
    holdFor1Frame(InputType::Reset, true);
    EXPECT_FLOAT_EQ(player->Health.Current, player->Health.Max);
    EXPECT_FALSE(player->Dead);
}

TEST_F(HeroNavigationWalker, WithinAMetreOfTheDestinationHeStopsAndKeepsHisFacing) {
    walkerScene();
    const Vec3 goal{3.0f, 0.0f, 5.0f};
    walker->SetTarget(goal);
    walkUntilStanding(20.0f);
    const Vec3 stood = player->transform().position();
    const Vec3 facing = player->transform().forward();
    EXPECT_LT(flatDistance(stood, goal), 1.2f);
    // Together with the upper bound this puts his stop between 0.5 and 1.2 m from the goal.
    EXPECT_GT(flatDistance(stood, goal), 0.5f) << "he stops short of the very point";
    // The path is still there, so it is the walker that holds him back and not the agent running
    // out of path.
    EXPECT_TRUE(agent->hasPath()) << "though the agent would lead him on";
    run(2.0f);
    EXPECT_LT(flatDistance(player->transform().position(), stood), 0.05f);
    // A dot product of 0.999 allows a turn of about 2.6 degrees.
    EXPECT_GT(engine::dot(player->transform().forward(), facing), 0.999f) << "he does not turn on the spot";
}

TEST_F(HeroNavigationWalker, DeactivatedTheWalkerAndItsAgentRestAndActivatedTheyStartWhereHeStands) {
    walkerScene();
    walker->SetTarget({0.0f, 0.0f, 8.0f});
    walker->Activate(false);
    const Vec3 at = player->transform().position();
    EXPECT_FALSE(walker->enabled());
    EXPECT_FALSE(agent->enabled());
    // Switching off also drops the pending walk: the target 8 m ahead is replaced by his own
    // position.
    EXPECT_TRUE(engine::testkit::nearVec(walker->targetPos, at, 1e-5f));
    // The click is held for the whole second, so every frame offers it to the walker while it is
    // off.
    click({0.0f, 0.0f, 8.0f});
    run(1.0f);
    release();
    EXPECT_LT(flatDistance(player->transform().position(), at), 0.05f) << "no click is taken while off";

    walker->Activate(true);
    EXPECT_TRUE(walker->enabled());
    EXPECT_TRUE(agent->enabled());
    // The target is again his own position, so switching on does not resume the old walk; he waits
    // for a new order.
    EXPECT_TRUE(engine::testkit::nearVec(walker->targetPos, player->transform().position(), 1e-5f));
    // The same point as before the pause. It counts as a new target because the one in force is
    // now at his feet, 8 m away.
    click({0.0f, 0.0f, 8.0f});
    frame();
    release();
    EXPECT_TRUE(engine::testkit::nearVec(walker->targetPos, {0.0f, 0.0f, 8.0f}, 1e-5f));
    run(1.0f);
    EXPECT_GT(player->transform().position().z, at.z + 0.5f) << "on again, he walks";
}

}  // namespace
