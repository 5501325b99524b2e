/*
 * Checks the hero's own health rules: when water drowns him, how a health gain is clamped and
 * shared with the statuses that stand in for him, and which body counts as the current player. The
 * tests share the player scene and mostly set fields directly, then call CheckDrowning or
 * AddHealth and compare the health values. Only the drowning test runs a frame first, because its
 * damage is scaled by the last frame's time.
 */
#include <gtest/gtest.h>

#include <string>

#include "city/DriverStatus.hpp"
#include "city/ragdoll/RagdollStatus.hpp"
#include "player/body/Player.hpp"
#include "player/sensors/SurfaceSensor.hpp"
#include "player/tests/PlayerSceneFixture.hpp"

using namespace engine;
using Game::Player;

namespace {

class Hero : public playertest::PlayerScene {};

TEST_F(Hero, DrowningNeedsWaterNoFlightAndAReasonToSink) {
    buildPlayerScene();
    Game::SurfaceSensor& sensor = player->gameObject().createChild("Sensor").addComponent<Game::SurfaceSensor>();
    frame();
    ASSERT_FLOAT_EQ(time().delta(), 0.02f) << "the last frame's time";
    // One state of the hero and whether he drowns in it. The last two rows give him every reason
    // to sink at once, so only the flight or the missing water can be what saves him.
    struct Row {
        bool inWater;
        bool flying;
        bool transformer;
        bool inVehicle;
        bool seated;
        bool swimming;
        float stamina;
        bool drowns;
    };
    const Row rows[] = {
        {true, false, true, false, false, false, 50.0f, true},   // a transformer sinks
        {true, false, false, true, true, false, 50.0f, true},    // so does a seated driver
        {true, false, false, true, false, false, 50.0f, false},  // one getting in or out does not
        {true, false, false, false, false, true, 0.0f, true},    // a swimmer out of stamina
        {true, false, false, false, false, true, 10.0f, false},  // a swimmer with stamina floats
        {true, false, false, false, false, false, 0.0f, false},  // wading, not swimming
        {true, true, true, true, true, true, 0.0f, false},       // flying over it
        {false, false, true, true, true, true, 0.0f, false},     // no water
    };
    for (const Row& r : rows) {
        // A drowning row costs 100 / 10 x 0.02 = 0.2 health, so without this reset the following
        // row would start from 99.8 and fail its comparison.
        player->HitEntity::Initialization(true, false);  // the core set-up alone: full health, alive
        // Written by hand in place of real water. No frame runs inside the loop, so the sensor's
        // own step cannot overwrite it before the check.
        sensor.currSurfaceStatePack.InWater = r.inWater;
        player->defMoveState = r.flying ? Player::MoveState::Fly : Player::MoveState::Default;
        player->IsTransformer = r.transformer;
        interactions->inVehicle = r.inVehicle;
        interactions->sitInVehicle = r.seated;
        player->IsSwiming = r.swimming;
        player->stats.stamina.Current = r.stamina;
        // The pointer difference gives the index in the table, counted from 0, so a failure names
        // its row.
        const int row = static_cast<int>(&r - rows);
        EXPECT_EQ(player->CheckDrowning(), r.drowns) << "row " << row;
        // 100 health / 10 s, over the frame time.
        const float expected = r.drowns ? 100.0f - 100.0f / 10.0f * time().delta() : 100.0f;
        EXPECT_FLOAT_EQ(player->Health.Current, expected) << "row " << row;
    }
}

TEST_F(Hero, HealthGainsAreClampedAtTheMaximum) {
    buildPlayerScene();
    player->Health.Current = 30.0f;
    player->AddHealth(50.0f);
    EXPECT_FLOAT_EQ(player->Health.Current, 80.0f);
    // 80 + 50 would be 130, and the maximum cuts it to 100.
    player->AddHealth(50.0f);
    EXPECT_FLOAT_EQ(player->Health.Current, 100.0f);
}

TEST_F(Hero, AHealthGainReachesTheDriverSeatAndTheLyingRagdollToo) {
    buildPlayerScene();
    player->Health.Current = 30.0f;
    // Driving: the seat's status stands for him.
    Game::DriverStatus& seat = object("Seat").addComponent<Game::DriverStatus>();
    seat.Health.Setup(40.0f, 100.0f);
    player->InitiatedDriverStatus = engine::Ref<Game::DriverStatus>(&seat);
    // Knocked down: the ragdoll's status carries his health while he lies.
    GameObject& ragdoll = object("Ragdoll");
    // The status sits on a child while currentRagdoll holds the root object, so the gain has to be
    // passed on to a status below the root.
    Game::RagdollStatus& lying = ragdoll.createChild("Hips").addComponent<Game::RagdollStatus>();
    lying.Health.Setup(20.0f, 100.0f);
    player->currentRagdoll = engine::Ref<GameObject>(&ragdoll);

    // The same 25 is added to three separate values: 30 to 55 for the body, 40 to 65 for the seat
    // and 20 to 45 for the ragdoll.
    player->AddHealth(25.0f);
    EXPECT_FLOAT_EQ(player->Health.Current, 55.0f);
    EXPECT_FLOAT_EQ(seat.Health.Current, 65.0f);
    EXPECT_FLOAT_EQ(lying.Health.Current, 45.0f);
    // The seat would reach 65 + 50 = 115 and stops at its own 100.
    player->AddHealth(50.0f);
    EXPECT_FLOAT_EQ(seat.Health.Current, 100.0f) << "each is clamped at its own maximum";

    // Out of the car and standing: only the body gains.
    player->InitiatedDriverStatus = nullptr;
    // The ragdoll and its status still exist; clearing the reference is enough to cut them off
    // from the gain.
    player->currentRagdoll = nullptr;
    player->Health.Current = 10.0f;
    lying.Health.Current = 10.0f;
    player->AddHealth(5.0f);
    EXPECT_FLOAT_EQ(player->Health.Current, 15.0f);
    EXPECT_FLOAT_EQ(lying.Health.Current, 10.0f);
}

TEST_F(Hero, TheCurrentPlayerIsTheFirstBodyOfTheScene) {
    buildPlayerScene();
    // Joins after the managers have already found the first body, and must not replace it in any
    // of the lookups below.
    object("Second").addComponent<Player>();
    EXPECT_EQ(Game::PlayerInteractionsManager::CurrentPlayer(), player);
    EXPECT_EQ(Game::PlayerManager::Instance(), playerManager);
    EXPECT_EQ(playerManager->DefaulPlayer().get(), player);
    EXPECT_EQ(playerManager->currPlayerInstance.get(), &player->gameObject());
}

}  // namespace
