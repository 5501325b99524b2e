// Super flight on a hero body stepped by physics and its animator: take-off,
// the flight speeds, sliding along a ceiling, landing and stopping.
#include <gtest/gtest.h>

#include "engine/testing/MathAssertions.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "player/tests/LocomotionStageFixture.hpp"

using namespace engine;
using Game::Character::CharacterController::Enums::AnimState;
using stagetest::StageScene;

namespace {

class SuperFlight : public StageScene {
protected:
    void SetUp() override {
        StageScene::SetUp();
        build();
        driver->UseSuperFly = true;
        driver->StartSuperFlyEvent.add([this] { ++starts; });
        driver->StopSuperFlyEvent.add([this] { ++stops; });
        for (int i = 0; i < 2; ++i) {
            GameObject& button = object("FlyButton");
            button.setActive(i == 0);  // the fly button shown, the land button hidden
            driver->FlyInputs[static_cast<std::size_t>(i)] = Ref<GameObject>(&button);
        }
        run(0.6f);  // the buttons swap at most once a second, counted from the start
    }
    void takeOff() { player->defMoveState = Game::Player::MoveState::Fly; }
    void land() { player->defMoveState = Game::Player::MoveState::Default; }
    // Hovers the flying hero at `at`, facing +z, with the camera behind him looking along +z tilted by `pitch`.
    void hoverAt(Vec3 at, float pitch = 0.0f) {
        place(at);
        body->transform().setRotation(Quat::identity());
        rb->setRotation(Quat::identity());
        camera->transform().setPosition(at + Vec3{0, 1.5f, -4});
        camera->transform().setRotation(Quat::fromEuler(pitch, 0, 0));
        feeder->input.lookPos = at + Vec3{0, 0, 100};
    }

    int starts = 0;
    int stops = 0;
};

TEST_F(SuperFlight, TakingOffSwitchesToFlightWithItsDragEventAndButtons) {
    takeOff();
    frame();
    EXPECT_TRUE(driver->IsSuperFlying);
    EXPECT_EQ(driver->CurAnimState(), AnimState::Fly);
    EXPECT_EQ(driver->defAnimState, AnimState::Fly);
    EXPECT_FLOAT_EQ(rb->drag(), 1.0f);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(driver->FlyInputs[0]->activeSelf());
    EXPECT_TRUE(driver->FlyInputs[1]->activeSelf());
    EXPECT_FALSE(rb->useGravity());
    EXPECT_TRUE(animator->getBool("IsFlying"));
}

TEST_F(SuperFlight, ARisingJumpTurnsIntoFlightOnTheStepFlightStarts) {
    feeder->jumpSteps = 1;
    frame();
    frame();
    ASSERT_EQ(driver->CurAnimState(), AnimState::Jump);
    takeOff();
    frame();
    EXPECT_EQ(driver->CurAnimState(), AnimState::Fly);
    EXPECT_TRUE(driver->IsSuperFlying);
    // Crouch is ignored in flight, and aiming there is flight aiming.
    feeder->input.crouch = true;
    frame();
    EXPECT_EQ(driver->CurAnimState(), AnimState::Fly);
    feeder->input.AttackState.Aim = true;
    frame();
    EXPECT_EQ(driver->CurAnimState(), AnimState::FlyAim);
}

struct SpeedCase {
    const char* name;
    Vec3 stick;  // inputMove
    bool sprint;
    int level;              // of the SuperFlySpeedMult stat: 1.0 or 1.5
    Vec3 expectedVelocity;  // set by the flight before the step's drag
};

TEST_F(SuperFlight, FlightSpeedsFollowTheStickTheSprintAndTheStat) {
    // Without sprint the stick is scaled by 0.8 before it becomes the
    // forward and strafe amounts, so the full stick flies at 0.8 of the
    // flight speeds; sprint uses the camera-relative move unscaled.
    const SpeedCase cases[] = {
        {"forward", {0, 1, 0}, false, 0, {0, 0, 8}},         {"backward", {0, -1, 0}, false, 0, {0, 0, -4}},
        {"sideways", {1, 0, 0}, false, 0, {4, 0, 0}},        {"sprint", {0, 1, 0}, true, 0, {0, 0, 30}},
        {"forward at 1.5", {0, 1, 0}, false, 1, {0, 0, 12}}, {"backward at 1.5", {0, -1, 0}, false, 1, {0, 0, -6}},
        {"sideways at 1.5", {1, 0, 0}, false, 1, {6, 0, 0}}, {"sprint at 1.5", {0, 1, 0}, true, 1, {0, 0, 45}},
    };
    takeOff();
    frame();
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Game::BaseProfile::StoreValue(static_cast<std::int32_t>(c.level), "SuperFlySpeedMult");
        player->stats.Init();
        driver->UpdatePlayerStats();
        // The flight speeds themselves, before the stick's scaling: 10, 5 and 30 at the first level.
        const float mult = c.level == 0 ? 1.0f : 1.5f;
        EXPECT_FLOAT_EQ(driver->SuperFlySpeed, 10.0f * mult);
        EXPECT_FLOAT_EQ(driver->SuperFlyBackwardsSpeed, 5.0f * mult);
        EXPECT_FLOAT_EQ(driver->SuperFlyStrafeSpeed, 5.0f * mult);
        EXPECT_FLOAT_EQ(driver->SuperFlySprintSpeed, 30.0f * mult);
        hoverAt({0, 50, 0});
        feeder->input.inputMove = c.stick;
        feeder->input.camMove = Vec3{c.stick.x, 0, c.stick.y};
        feeder->input.sprint = c.sprint;
        frame();
        // The step's drag of 1 follows the velocity the flight set: v / (1 + dt).
        EXPECT_TRUE(testkit::nearVec(rb->velocity(), c.expectedVelocity / (1.0f + kDt), 0.02f))
            << rb->velocity().x << " " << rb->velocity().y << " " << rb->velocity().z;
        EXPECT_EQ(capsule->direction(), c.sprint ? 2 : 1) << "sprint flies head first";
    }
}

TEST_F(SuperFlight, ASprintFliesAlongTheBodyHighUpAndAlongTheCamerasFlattenedForwardNearTheGround) {
    struct Row {
        const char* where;
        float height;
        Vec3 expectedVelocity;  // set by the flight before the step's drag
    };
    // The camera looks 30 degrees down, the body faces +z and looks ahead.
    // On the ground the camera's dive is dropped and what is left (cos 30)
    // is not lengthened again.
    const Row rows[] = {
        {"high up", 50.0f, {0, 0, 30}},
        {"on the ground", 0.0f, {0, 0, 30.0f * std::cos(30.0f * kDeg2Rad)}},
    };
    takeOff();
    frame();
    feeder->input.inputMove = {0, 1, 0};
    feeder->input.camMove = {0, 0, 1};
    feeder->input.sprint = true;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.where);
        hoverAt({0, r.height, 0}, 30.0f);
        frame();  // the ground check sees where he is
        hoverAt({0, r.height, 0}, 30.0f);
        frame();
        ASSERT_EQ(driver->AnimOnGround, r.height == 0.0f);
        EXPECT_TRUE(testkit::nearVec(rb->velocity(), r.expectedVelocity / (1.0f + kDt), 0.02f))
            << rb->velocity().x << " " << rb->velocity().y << " " << rb->velocity().z;
    }
}

TEST_F(SuperFlight, ForwardFlightFollowsTheCameraAndWithoutStickTheDragStopsHim) {
    takeOff();
    frame();
    hoverAt({0, 50, 0}, -30.0f);  // camera looking 30 degrees up
    feeder->input.inputMove = {0, 1, 0};
    frame();
    const Vec3 v = rb->velocity();
    EXPECT_NEAR(v.magnitude(), 8.0f / (1.0f + kDt), 0.02f);
    EXPECT_NEAR(v.y / v.magnitude(), std::sin(30.0f * kDeg2Rad), 1e-3f);
    feeder->input.inputMove = Vec3::zero();
    run(4.0f);
    EXPECT_LT(rb->velocity().magnitude(), 0.2f) << "drag 1 slows him to a hover";
    EXPECT_GT(body->transform().position().y, 50.0f) << "no gravity in flight";
}

TEST_F(SuperFlight, JustAboveWaterADiveIsFlattenedAndHighAboveItIsNot) {
    // A water volume whose surface is at 20 m; the sensor's ray reaches 0.2 m below the feet.
    GameObject& water = object("Lake");
    water.setLayer(layer("Water"));
    water.transform().setPosition({0, 18, 0});
    BoxCollider& volume = water.addComponent<BoxCollider>();
    volume.setSize({200, 4, 200});
    volume.setIsTrigger(true);
    sensor->SurfaceLayerMask = mask({"Default", "Walkable", "Water"});
    takeOff();
    frame();
    struct Row {
        float height;
        bool flattened;
    };
    const float c30 = std::cos(30.0f * kDeg2Rad);
    const float s30 = std::sin(30.0f * kDeg2Rad);
    for (const Row r : {Row{20.1f, true}, Row{40.0f, false}}) {
        SCOPED_TRACE(r.height);
        hoverAt({0, r.height, 0}, 30.0f);  // the camera looking 30 degrees down
        feeder->input.inputMove = {0, 1, 0};
        frame();  // the sensor sees the surface
        hoverAt({0, r.height, 0}, 30.0f);
        frame();
        EXPECT_EQ(sensor->AboveWater(), r.flattened);
        // The camera's forward loses its downward part (and is not lengthened again).
        const Vec3 expected = r.flattened ? Vec3{0, 0, 8.0f * c30} : Vec3{0, -8.0f * s30, 8.0f * c30};
        EXPECT_TRUE(testkit::nearVec(rb->velocity(), expected / (1.0f + kDt), 0.02f))
            << rb->velocity().x << " " << rb->velocity().y << " " << rb->velocity().z;
    }
}

TEST_F(SuperFlight, FlyingIntoACeilingSlidesAlongItAndLeavingItRestoresTheTurnSign) {
    box({0, 14, 20}, {40, 1, 60});  // underside at 13.5
    takeOff();
    frame();
    hoverAt({0, 10, 0}, -45.0f);
    feeder->input.inputMove = {0, 1, 0};
    ASSERT_TRUE(runUntil(3.0f, [&] { return driver->FlyNearWalls(); }));
    EXPECT_EQ(driver->turnAnimMult, -1);
    EXPECT_TRUE(testkit::nearVec(driver->collisionNormal, {0, -1, 0}, 0.05f));
    const float zBefore = body->transform().position().z;
    run(0.5f);
    const Vec3 at = body->transform().position();
    EXPECT_LT(at.y + capsule->center().y + capsule->height() * 0.5f, 13.5f + 0.05f) << "held under the ceiling";
    EXPECT_GT(at.z - zBefore, 1.5f) << "sliding forward along it";
    EXPECT_NEAR(rb->velocity().y, 0.0f, 0.5f);
    // Looking down takes him off the ceiling.
    camera->transform().setRotation(Quat::fromEuler(45, 0, 0));
    ASSERT_TRUE(runUntil(2.0f, [&] { return !driver->FlyNearWalls(); }));
    EXPECT_EQ(driver->turnAnimMult, 1);
    EXPECT_TRUE(testkit::nearVec(driver->collisionNormal, Vec3::zero(), 0.0f));
}

TEST_F(SuperFlight, TheCameraTakesItsNearWallsConfigurationAtACeilingAndTheFlightsOneAfterIt) {
    buildCameraRig();
    // The player moves the driver itself now, with no stick input.
    feeder->setEnabled(false);
    player->animController = decltype(player->animController)(driver);
    box({0, 14, 0}, {40, 1, 40});  // underside at 13.5
    takeOff();
    frames(2);
    hoverAt({0, 11, 0});
    frame();
    ASSERT_EQ(onFootMode->current, "SuperFly");
    rb->setVelocity({0, 6, 0});
    ASSERT_TRUE(runUntil(2.0f, [&] { return onFootMode->current == "SuperFlyNearWalls"; }));
    EXPECT_TRUE(driver->FlyNearWalls());
    hoverAt({0, 5, 0});
    ASSERT_TRUE(runUntil(1.0f, [&] { return onFootMode->current == "SuperFly"; })) << "away from the ceiling";
    EXPECT_FALSE(driver->FlyNearWalls());

    // A knock-down switches the camera away; the flight's configuration comes
    // back once the collision normal is reset (as the body's wake-up does),
    // whose next step counts as near walls.
    onFootMode->SetCameraConfigMode("Default");
    driver->ResetCollisionNormal();
    frames(3);
    EXPECT_EQ(onFootMode->current, "SuperFly");
    // Without the reset nothing applies it again.
    onFootMode->SetCameraConfigMode("Default");
    frames(3);
    EXPECT_EQ(onFootMode->current, "Default");
}

TEST_F(SuperFlight, LandingFromFlightRaisesNoFallImpactAndStoppingRestoresTheBody) {
    rb->setDrag(2.0f);
    driver->defaultDrag = 2.0f;
    takeOff();
    frame();
    hoverAt({0, 3, 0}, 40.0f);  // camera looking down ahead
    feeder->input.inputMove = {0, 1, 0};
    landings.clear();
    ASSERT_TRUE(runUntil(3.0f, [&] { return driver->AnimOnGround; }));
    run(0.5f);
    EXPECT_TRUE(landings.empty()) << "no landing event while super flying";
    EXPECT_GT(body->transform().position().y, -0.1f);
    // Near the ground the camera's dive is flattened: he skims along it.
    EXPECT_NEAR(rb->velocity().y, 0.0f, 1.0f);

    feeder->input = {};
    feeder->input.lookPos = body->transform().position() + Vec3{0, 0, 50};
    body->transform().setRotation(Quat::fromEuler(20, 30, 10));
    land();
    run(1.0f);  // the flight buttons may swap back once a second has passed
    EXPECT_FALSE(driver->IsSuperFlying);
    EXPECT_EQ(stops, 1);
    EXPECT_FLOAT_EQ(rb->drag(), 2.0f);
    EXPECT_EQ(capsule->direction(), 1);
    EXPECT_NEAR(std::sin(body->transform().eulerAngles().x * kDeg2Rad), 0.0f, 1e-4f);
    EXPECT_NEAR(std::sin(body->transform().eulerAngles().z * kDeg2Rad), 0.0f, 1e-4f);
    EXPECT_EQ(driver->CurAnimState(), AnimState::Move);
    EXPECT_TRUE(driver->AnimOnGround);
}

TEST_F(SuperFlight, TheFlightButtonsSwapAtMostOnceASecondAndComeBackByThemselves) {
    GameObject& shown = *driver->FlyInputs[0];
    takeOff();
    frame();
    EXPECT_FALSE(shown.activeSelf());
    land();
    frame();  // stopping within the second: no swap
    EXPECT_FALSE(driver->IsSuperFlying);
    EXPECT_FALSE(shown.activeSelf());
    run(1.1f);  // the hidden first button returns a second after the last swap
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_TRUE(driver->FlyInputs[1]->activeSelf());
}

TEST_F(SuperFlight, FlightProtectionsAreHeldOnlyWhileFlying) {
    driver->SetCollisionInvulStatus(true);
    EXPECT_FALSE(player->RDCollInvul());
    takeOff();
    frame();
    EXPECT_EQ(player->RDCollInvulCount(), 1);
    EXPECT_FALSE(driver->NeedCollisionCheckInCurrentState());
    land();
    frame();
    EXPECT_EQ(player->RDCollInvulCount(), 0);
    EXPECT_TRUE(driver->NeedCollisionCheckInCurrentState());
}

}  // namespace
