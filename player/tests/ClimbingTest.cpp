// Wall climbing and obstacle climbing on a hero body stepped by physics and
// its animator: clinging, the climbing speed, pulling over the top edge,
// jumping off, a wall that ends under him, and the climb over obstacles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "engine/physics/ContactListener.hpp"
#include "engine/scene/World.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "player/locomotion/Tweener.hpp"
#include "player/tests/LocomotionStageFixture.hpp"

using namespace engine;
using Game::Character::CharacterController::Tweener;
using Game::Character::CharacterController::Enums::AnimState;
using stagetest::StageScene;

namespace {

// A wall 6 m high whose face is 0.8 m in front of the hero (the climbing
// rays reach 1 m), the hero on the ground in front of it.
class WallClimbing : public StageScene {
protected:
    // The box is centred at half this height, so it spans y 0 to 6, and its 1 m depth around z =
    // 1.5 puts the face at z = 1.0 and the back at z = 2.0. The position checks in these tests are
    // derived from those planes, so moving the box means changing them too.
    static constexpr float kWallTop = 6.0f;
    void SetUp() override {
        StageScene::SetUp();
        build({0, 0, 0.2f});
        wall = &box({0, kWallTop * 0.5f, 1.5f}, {10, kWallTop, 1});
        driver->EnableClimbWalls = true;
        // Gives him time to settle on the ground, so that each test starts from a standing hero.
        run(0.3f);
    }
    // Jumps with the button held for `heldSteps` steps, then runs until he clings.
    bool jumpOntoTheWall(int heldSteps = 8) {
        // Clinging waits for the button to be released, so the one second has to cover the held
        // steps as well. The result is false if he never clings, which is why the callers assert
        // it.
        feeder->jumpSteps = heldSteps;
        return runUntil(1.0f, [&] { return driver->IsWallClimbing(); });
    }
    // The scene's world owns the box. The test that destroys it must not use this pointer
    // afterwards.
    GameObject* wall = nullptr;
};

TEST_F(WallClimbing, OnTheGroundThereIsNoWallAndRisingWithJumpHeldDoesNotCling) {
    EXPECT_FALSE(driver->hasWall());
    EXPECT_FALSE(driver->IsWallClimbing());
    feeder->jumpSteps = 8;
    int clungWhileHeld = 0;
    // The number of frames equals jumpSteps, so the button is down on every step counted here and
    // the ninth frame is the first one with it up.
    for (int i = 0; i < 8; ++i) {
        frame();
        if (driver->IsWallClimbing()) ++clungWhileHeld;
    }
    EXPECT_EQ(clungWhileHeld, 0);
    // The wall is already detected although he has not clung once. Seeing a wall and clinging to
    // it are separate conditions, and only the second one waits for the button.
    EXPECT_TRUE(driver->hasWall());
    frame();  // the button released: he clings on this step
    EXPECT_TRUE(driver->IsWallClimbing());
    EXPECT_FALSE(rb->useGravity());
    EXPECT_TRUE(animator->getBool("NearWall"));
}

TEST_F(WallClimbing, TheCameraTakesItsWallClimbConfigurationWhenAWallAppearsAndTheDefaultOneWhenItGoes) {
    buildCameraRig();
    ASSERT_EQ(onFootMode->current, "Default");
    ASSERT_TRUE(jumpOntoTheWall());
    EXPECT_EQ(onFootMode->current, "WallClimb");
    // Only a change of the wall switches it: another configuration set meanwhile stays.
    onFootMode->SetCameraConfigMode("Aim");
    run(0.3f);
    ASSERT_TRUE(driver->hasWall());
    EXPECT_EQ(onFootMode->current, "Aim");
    feeder->jumpSteps = 1;
    // Losing the wall is a change of the wall again, so this time the configuration is switched
    // and the Aim set by hand is replaced by Default.
    ASSERT_TRUE(runUntil(1.0f, [&] { return !driver->hasWall(); })) << "jumped off";
    EXPECT_EQ(onFootMode->current, "Default");
}

TEST_F(WallClimbing, HeClimbsAtTheClipsSpeedFacingTheWallPressedIntoIt) {
    ASSERT_TRUE(jumpOntoTheWall());
    // The height is first read a little after the cling, so that the start of the climb does not
    // distort the measured second.
    run(0.2f);
    const float y0 = body->transform().position().y;
    run(1.0f);
    ASSERT_TRUE(driver->IsWallClimbing());
    // The clip rises 1 m/s; gravity is off.
    EXPECT_NEAR(body->transform().position().y - y0, 1.0f, 0.1f);
    // The wall faces the hero, so its normal is -z and he has to look along +z. A forward z above
    // 0.999 allows him less than 3 degrees of error.
    EXPECT_TRUE(testkit::nearVec(driver->WallNormal, {0, 0, -1}, 1e-3f));
    EXPECT_GT(body->transform().forward().z, 0.999f);
    // The face is at z = 1.0 and his origin stays 0.3 m short of it, which gives z = 0.7. A larger
    // gap would mean that he drifts off while climbing.
    EXPECT_NEAR(body->transform().position().z, 1.0f - 0.3f, 0.05f) << "pressed against the face";
    EXPECT_FALSE(driver->reverseTurn);
}

TEST_F(WallClimbing, AtTheTopEdgeHeIsLiftedOverItOnceAndStandsOnTheRoof) {
    ASSERT_TRUE(jumpOntoTheWall());
    std::size_t mostTweens = 0;
    bool lifted = false;
    // At 1 m/s the 6 m wall takes about six seconds at most, so eight leave room for the lift. The
    // predicate also collects data on each call: the highest number of running tweens, and whether
    // a lift was seen at all. Without the `lifted` latch, a moment on the ground before any lift
    // could end the run too early.
    const bool onTop = runUntil(8.0f, [&] {
        mostTweens = std::max(mostTweens, Tweener::Instance().RunningCount());
        if (driver->tweening) lifted = true;
        return lifted && !driver->tweening && driver->AnimOnGround;
    });
    ASSERT_TRUE(onTop);
    EXPECT_EQ(mostTweens, 1u) << "a second lift cannot start while the first runs";
    run(0.5f);
    EXPECT_EQ(driver->CurAnimState(), AnimState::Move);
    EXPECT_NEAR(body->transform().position().y, kWallTop, 0.1f);
    // The face is at z = 1.0, so a greater z at roof height means that he stands on the box and
    // does not hang in front of it.
    EXPECT_GT(body->transform().position().z, 1.0f) << "over the edge, on the roof";
    EXPECT_FALSE(driver->hasWall());
}

TEST_F(WallClimbing, JumpingOffPushesHimAwayAndTheWallIsIgnoredForASecond) {
    ASSERT_TRUE(jumpOntoTheWall());
    run(0.5f);
    // The same button that brought him onto the wall takes him off it, and one step of it is
    // enough.
    feeder->jumpSteps = 1;
    frame();
    EXPECT_EQ(driver->CurAnimState(), AnimState::Move);
    EXPECT_TRUE(climbingSensors->disabled);
    // 500 N s on 80 kg along the wall normal.
    EXPECT_NEAR(rb->velocity().z, -500.0f / 80.0f, 0.3f);
    bool clungAgain = false;
    // The lambda assigns and returns the same value, so the run stops at the first new cling and
    // the flag keeps it. The 0.9 s stay just inside the second during which the wall is ignored.
    runUntil(0.9f, [&] { return clungAgain = driver->IsWallClimbing(); });
    EXPECT_FALSE(clungAgain);
    EXPECT_TRUE(runUntil(3.0f, [&] { return driver->AnimOnGround; }));
    // He started at z = 0.2, so a negative z shows that the push carried him back past his
    // starting place.
    EXPECT_LT(body->transform().position().z, 0.0f);
}

TEST_F(WallClimbing, AWallThatEndsUnderHimIsBridgedTenChecksThenHeFalls) {
    ASSERT_TRUE(jumpOntoTheWall());
    run(0.3f);
    engine.world().destroy(*wall);
    frame();  // the wall is gone at the end of this frame
    int checks = 0;
    // The predicate counts its own calls. Ten of them still find him climbing and the eleventh
    // returns true, which makes the expected total 11. The frame above must stay outside the
    // count, because the wall still exists while that frame runs.
    const bool let = runUntil(1.0f, [&] {
        ++checks;
        return !driver->IsWallClimbing();
    });
    ASSERT_TRUE(let);
    EXPECT_EQ(checks, 11) << "ten bridged checks, the eleventh lets go";
    EXPECT_FALSE(driver->hasWall());
    EXPECT_TRUE(runUntil(3.0f, [&] { return driver->AnimOnGround; }));
    EXPECT_NEAR(body->transform().position().y, 0.0f, 0.1f);
}

// One contact handed straight to onContactStay, with the state expected after it. `hasWall` is an
// input: it is written to the driver's `_hasWall` before the call and stands for what the sensors
// report.
struct FacingCase {
    const char* name;
    std::vector<Vec3> normals;  // of the contact's points, in order
    bool hasWall;
    bool innerCorner;  // reverseTurn after the contact
    Vec3 wallNormal;   // WallNormal after it
    bool turned;       // the body looks along -wallNormal
};

// Has no wall and steps no physics: the contacts are made by hand, so the order of their points,
// on which the results depend, is exactly the one in the table.
class FacingTheWall : public StageScene {
protected:
    static ContactPoint contactPoint(Vec3 normal) {
        ContactPoint p;
        p.point = {0, 1, 1};
        p.normal = normal;
        return p;
    }
};

TEST_F(FacingTheWall, TheContactsClimbableNormalsAreAveragedAndAnInnerCornerIsFlagged) {
    // The inner corner adds (0, 0, -1) and (-1, 0, 0) to (-1, 0, -1), whose length is the root of
    // 2. Normalised, both components become -0.7071, which is -h.
    const float h = std::sqrt(0.5f);
    const FacingCase cases[] = {
        {"a flat wall", {{0, 0, -1}, {0, 0, -1}}, true, false, {0, 0, -1}, true},
        {"an inner corner", {{0, 0, -1}, {-1, 0, 0}}, true, true, {-h, 0, -h}, true},
        {"a wall, then the floor", {{0, 0, -1}, {0, 1, 0}}, true, true, {0, 0, -1}, true},
        // The floor's normal is not summed, so the wall that follows it finds nothing to compare with.
        {"the floor, then a wall", {{0, 1, 0}, {0, 0, -1}}, true, false, {0, 0, -1}, true},
        {"only the floor", {{0, 1, 0}}, true, false, {0, 0, 0}, false},
        {"a wall while the sensors see none", {{1, 0, 0}}, false, false, {1, 0, 0}, false},
    };
    build();
    for (const FacingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A yaw of 123 matches no expected facing: the flat wall asks for 0 and the inner corner
        // for 45. A missing turn therefore cannot pass by chance. Transform and rigidbody get the
        // same start because both are compared afterwards.
        body->transform().setRotation(Quat::fromEuler(0, 123, 0));
        rb->setRotation(body->transform().rotation());
        driver->animState = AnimState::WallClimb;
        driver->_hasWall = c.hasWall;
        driver->reverseTurn = !c.innerCorner;  // cleared or set by the contact, never kept
        // The contact only views its points through a span, so this vector has to stay alive and
        // unchanged until onContactStay returns.
        std::vector<ContactPoint> points;
        for (const Vec3& n : c.normals) points.push_back(contactPoint(n));
        Contact contact;
        contact.contacts = points;
        driver->onContactStay(contact);
        EXPECT_EQ(driver->reverseTurn, c.innerCorner);
        EXPECT_TRUE(testkit::nearVec(driver->WallNormal, c.wallNormal, 1e-5f));
        const Vec3 forward = body->transform().forward();
        // With only the floor there is no normal to turn to, and without a sensed wall the normal
        // is stored but the body keeps its yaw. Both cases must leave the 123 degrees in place.
        if (c.turned) {
            EXPECT_TRUE(testkit::nearVec(forward, -c.wallNormal, 1e-4f));
            EXPECT_TRUE(testkit::nearVec(rb->rotation() * Vec3::forward(), -c.wallNormal, 1e-4f));
        } else {
            EXPECT_NEAR(body->transform().eulerAngles().y, 123.0f, 1e-3f) << "not turned";
        }
    }
    // Outside a wall climb the contacts change nothing.
    driver->animState = AnimState::Move;
    driver->WallNormal = {0, 0, -1};
    // This normal differs from the stored one, so any influence of the contact would show. The
    // comparison after the call has a tolerance of zero for the same reason.
    const ContactPoint point = contactPoint({-1, 0, 0});
    Contact contact;
    contact.contacts = std::span<const ContactPoint>(&point, 1);
    driver->onContactStay(contact);
    EXPECT_TRUE(testkit::nearVec(driver->WallNormal, {0, 0, -1}, 0.0f));
}

// `trigger` may be null only where `climbs` is false, because the climbing branch hashes it
// without a check.
struct ObstacleCase {
    const char* name;
    float height;
    bool climbs;
    const char* trigger;  // the climb trigger raised, or nothing
};

class ObstacleClimbing : public StageScene {};

TEST_F(ObstacleClimbing, LowAndMediumObstaclesAreClimbedAndAHighOneIsJumped) {
    const ObstacleCase cases[] = {
        {"low", 0.8f, true, "ClimbLow"},
        {"medium", 1.3f, true, "ClimbMedium"},
        {"high", 2.5f, false, nullptr},
    };
    build();
    driver->EnableClimbOverObstacles = true;
    float x = 0.0f;
    // The cases share one scene and one hero. Each has its own block 10 m further along x, with
    // its front face at z = 1.0, and the hero is placed and turned anew in front of it.
    for (const ObstacleCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& block = box({x, c.height * 0.5f, 1.5f}, {2, c.height, 1});
        place({x, 0, 0});
        body->transform().setRotation(Quat::identity());
        rb->setRotation(Quat::identity());
        // The look target moves along with x. Left at the first block, it would lie off to the
        // side and he would not look straight ahead.
        feeder->input.lookPos = {x, 1.5f, 50};
        run(0.5f);
        // `jumps` runs on over the cases, so only the difference to this value tells whether the
        // press caused a jump.
        const int jumpsBefore = jumps;
        feeder->jumpSteps = 1;
        frame();
        if (c.climbs) {
            EXPECT_EQ(driver->CurAnimState(), AnimState::Obstacle);
            EXPECT_EQ(driver->climbTriggerHash, Animator::stringToHash(c.trigger));
            EXPECT_EQ(jumps, jumpsBefore) << "a climb, not a jump";
            EXPECT_TRUE(animator->currentStateInfo(0).isName("ClimbOver"));
            run(0.5f);
            EXPECT_TRUE(driver->startClimbEvent);
            EXPECT_FALSE(capsule->enabled()) << "the clip carries him through the obstacle's edge";
            EXPECT_FALSE(rb->useGravity());
            ASSERT_TRUE(runUntil(1.0f, [&] { return driver->CurAnimState() != AnimState::Obstacle; }));
            EXPECT_EQ(driver->CurAnimState(), AnimState::Move) << "the clip's end returns to the default state";
            EXPECT_TRUE(capsule->enabled());
            EXPECT_TRUE(rb->useGravity());
            EXPECT_FALSE(driver->startClimbEvent);
            run(0.5f);
            EXPECT_NEAR(body->transform().position().y, c.height, 0.15f);
            EXPECT_GT(body->transform().position().z, 1.0f);
        } else {
            EXPECT_EQ(driver->CurAnimState(), AnimState::Jump);
            EXPECT_EQ(jumps, jumpsBefore + 1);
            // Lets the jump play out before the block is removed.
            run(2.0f);
        }
        engine.world().destroy(block);
        x += 10.0f;
    }
}

TEST_F(ObstacleClimbing, WithoutTheUnlockThereIsNoClimbAndAimingOnFootStillClimbs) {
    build();
    box({0, 0.4f, 1.5f}, {2, 0.8f, 1});
    run(0.3f);
    feeder->jumpSteps = 1;
    frame();
    EXPECT_NE(driver->CurAnimState(), AnimState::Obstacle) << "locked";
    // The locked press may have started a jump. It gets time to end, and he is put back in front
    // of the block below, so that the second press starts from the same place.
    run(1.5f);
    driver->EnableClimbOverObstacles = true;
    feeder->input.AttackState.Aim = true;
    place({0, 0, 0});
    run(0.5f);
    feeder->jumpSteps = 1;
    frame();
    EXPECT_EQ(driver->CurAnimState(), AnimState::Obstacle) << "aiming on foot may climb";
}

}  // namespace
