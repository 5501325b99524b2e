/*
 * Tests how the animation controller sets itself up from the parts of a body, takes flight and
 * melee speeds from the player's stats, holds flight protections, resets, and turns its capsule.
 * hero() builds the body and keeps pointers to its parts, but leaves the call of Initialization to
 * the test, so that a test can change the stats first. The player's stats read the fixture's own
 * upgrade list, whose levels come from the profile.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "player/body/Player.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "player/sensors/SurfaceSensor.hpp"
#include "player/stats/UpgradeList.hpp"

using namespace engine;
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::Enums::AnimState;
using testkit::nearVec;

namespace {

// The index in values is the upgrade level, so a table of two values has the levels 0 and 1.
Game::StatsMas entry(Game::StatsList stat, std::vector<float> values) {
    Game::StatsMas m;
    m.stat = stat;
    m.values = std::move(values);
    return m;
}

// Holds the upgrade list and pointers to the parts of the body hero() made last; the pointers are
// null until it is called.
class DriverParts : public testkit::EngineTest {
protected:
    DriverParts() {
        // Level 0 is the neutral 1.0 in both tables, so a changed speed shows that level 1 was
        // really read.
        list.m_Details.items = {entry(Game::StatsList::SuperFlySpeedMult, {1.0f, 1.5f}),
                                entry(Game::StatsList::MeleeWeaponAttackSpeed, {1.0f, 1.25f})};
    }
    // A player body with a rigid body (drag 2) and a capsule of `height`.
    GameObject& hero(float height = 1.8f) {
        GameObject& o = object("Hero");
        o.addComponent<Rigidbody>().setDrag(2.0f);
        o.addComponent<CapsuleCollider>().setHeight(height);
        o.addComponent<Animator>();
        player = &o.addComponent<Game::Player>();
        player->stats.upgradeValues = Ref<Game::UpgradeList>(&list);
        driver = &o.addComponent<AnimationController>();
        // The sensor sits on a child, so the set-up has to look below the body's own object to
        // find it.
        sensor = &o.createChild("Sensor").addComponent<Game::SurfaceSensor>();
        return o;
    }

    Game::UpgradeList list;
    Game::Player* player = nullptr;
    AnimationController* driver = nullptr;
    Game::SurfaceSensor* sensor = nullptr;
};

TEST_F(DriverParts, TheSetUpTakesTheBodysPartsAndStandsTheCapsuleOnItsFeet) {
    GameObject& o = hero(1.6f);
    driver->Initialization();
    EXPECT_EQ(driver->player.get(), player);
    EXPECT_TRUE(driver->isPlayer);
    EXPECT_EQ(driver->rbody.get(), o.get<Rigidbody>());
    EXPECT_FLOAT_EQ(driver->defaultDrag, 2.0f);
    EXPECT_EQ(driver->SurfaceSensor.get(), sensor);
    EXPECT_EQ(driver->MainAnimator.get(), o.get<Animator>());
    EXPECT_FLOAT_EQ(driver->originalHeight, 1.6f);
    // Half of the height 1.6 puts the centre at 0.8 and the lower end at 0, level with the body's
    // origin.
    EXPECT_TRUE(nearVec(o.get<CapsuleCollider>()->center(), {0, 0.8f, 0}, 1e-6f));
    // The expected numbers are looked up by name, so the test does not depend on the order of the
    // layers.
    EXPECT_EQ(driver->SimpleObjectsLH, engine.settings().layerFromName("SimpleStaticObject"));
    EXPECT_EQ(driver->ComplexObjectsLH, engine.settings().layerFromName("ComplexStaticObject"));
    EXPECT_EQ(driver->GroundedSpeedMultiplierHash, Animator::stringToHash("GroundedSpeedMultiplier"));
}

// The box is a collider of the wrong shape, so this covers a failed cast and not a missing
// collider. The object has no Player either, hence isPlayer is false.
TEST_F(DriverParts, ABodyWithoutACapsuleIsReportedAndKeepsNone) {
    GameObject& o = object("Box");
    o.addComponent<BoxCollider>();
    AnimationController& d = o.addComponent<AnimationController>();
    d.Initialization();
    // The text stands alone, with its leading blank; the entry names the driver as its source.
    EXPECT_TRUE(log.has(LogLevel::Error, " collider cannot be cast to CapsuleCollider"));
    EXPECT_FALSE(d.capsule.alive());
    EXPECT_FALSE(d.isPlayer);
    d.SetCapsuleToVertical();
    d.SetCapsuleToHorizontal();  // nothing to turn, nothing breaks
}

TEST_F(DriverParts, ThePlayersStatsSetTheFlightAndMeleeSpeeds) {
    hero();
    // Stored as 32-bit integers, the type GetStat asks for, and under the stat names that StatName
    // returns.
    Game::BaseProfile::StoreValue(static_cast<std::int32_t>(1), "SuperFlySpeedMult");
    Game::BaseProfile::StoreValue(static_cast<std::int32_t>(1), "MeleeWeaponAttackSpeed");
    // Has to follow the stored values and precede Initialization: it copies level 1 into both
    // entries, which makes the stats 1.5 and 1.25 by the time the driver takes them.
    player->stats.Init();
    driver->Initialization();
    EXPECT_FLOAT_EQ(driver->SuperFlySpeed, 15.0f);
    EXPECT_FLOAT_EQ(driver->SuperFlyBackwardsSpeed, 7.5f);
    EXPECT_FLOAT_EQ(driver->SuperFlyStrafeSpeed, 7.5f);
    EXPECT_FLOAT_EQ(driver->SuperFlySprintSpeed, 45.0f);
    // The melee multiplier is the stat's value itself.
    EXPECT_FLOAT_EQ(driver->meleeWeaponAttackSpeedMultipler, 1.25f);
}

// The flag on the driver and the hold on the player are separate: on the ground only the flag
// changes, in flight the player's counters follow it.
TEST_F(DriverParts, FlightProtectionsTakeAndReleaseOneHoldWhileFlying) {
    hero();
    driver->Initialization();
    driver->SetCollisionInvulStatus(true);
    EXPECT_TRUE(driver->RDCollInvulOnFly);
    EXPECT_FALSE(player->RDCollInvul()) << "not flying: only the flag";
    // Clears the flag again, so that the flying part starts with no protection set.
    driver->SetCollisionInvulStatus(false);

    driver->IsSuperFlying = true;
    driver->SetCollisionInvulStatus(true);
    // Repeated on purpose: if it added a second hold, the single release below would leave the
    // count at 1.
    driver->SetCollisionInvulStatus(true);
    EXPECT_EQ(player->RDCollInvulCount(), 1) << "the same setting twice holds once";
    driver->SetExplosionInvulStatus(true);
    // Collision and explosion protection are both held at this point.
    EXPECT_TRUE(player->RDFullInvul());
    driver->SetCollisionInvulStatus(false);
    driver->SetExplosionInvulStatus(false);
    EXPECT_EQ(player->RDCollInvulCount(), 0);
    EXPECT_EQ(player->RDExpInvulCount(), 0);
}

TEST_F(DriverParts, AResetStandsTheDriverOnTheGroundInItsDefaultState) {
    hero();
    driver->Initialization();
    // Each value checked below is first moved away from what the reset should give, so a field
    // that the reset skips makes the test fail.
    driver->animState = AnimState::WallClimb;
    driver->defAnimState = AnimState::Fly;
    driver->input.jump = driver->input.crouch = driver->input.die = driver->input.shootRope = true;
    driver->input.AttackState.Aim = true;
    driver->forwardAmount = driver->strafeAmount = driver->turnAmount = 0.7f;
    driver->velocity = {1, 2, 3};
    driver->prevFallVelocity = {0, -9, 0};
    driver->SetHasWall(true);
    driver->IsSuperFlying = true;
    driver->AnimOnGround = false;
    // The sensor is a separate component, so the reset must reach beyond the driver's own fields.
    sensor->SetAboveGround(false);

    driver->Reset();
    EXPECT_EQ(driver->CurAnimState(),
              AnimState::Move);  // the reset step ends super flight, so the default is Move again
    EXPECT_FALSE(driver->input.jump || driver->input.crouch || driver->input.die || driver->input.shootRope);
    EXPECT_FALSE(driver->input.AttackState.Aim);
    EXPECT_EQ(driver->GetForwardAmount(), 0.0f);
    EXPECT_EQ(driver->GetStrafeAmount(), 0.0f);
    EXPECT_EQ(driver->turnAmount, 0.0f);
    EXPECT_TRUE(nearVec(driver->velocity, Vec3::zero(), 0.0f));
    EXPECT_TRUE(nearVec(driver->prevFallVelocity, Vec3::zero(), 0.0f));
    EXPECT_FALSE(driver->hasWall());
    EXPECT_FALSE(driver->IsSuperFlying);
    EXPECT_TRUE(driver->AnimOnGround);
    EXPECT_TRUE(sensor->AboveGround());
}

TEST_F(DriverParts, CapsuleOrientationsAndTheirCentres) {
    GameObject& o = hero();
    driver->Initialization();
    CapsuleCollider& c = *o.get<CapsuleCollider>();
    driver->SetCapsuleToHorizontal();
    // Direction 2 is the lying capsule and 1 the upright one.
    EXPECT_EQ(c.direction(), 2);
    EXPECT_TRUE(nearVec(c.center(), {0, 0.55f, 0}, 1e-6f));
    driver->SetCapsuleToVertical();
    EXPECT_EQ(c.direction(), 1);
    // Standing up sets the centre to 1, not to 0.9, which is half of the 1.8 this body was built
    // with.
    EXPECT_TRUE(nearVec(c.center(), {0, 1, 0}, 1e-6f));
    // Any value other than 1 serves here: a second call that wrote the centre again would be seen.
    c.setCenter({0, 0.9f, 0});
    driver->SetCapsuleToVertical();
    EXPECT_TRUE(nearVec(c.center(), {0, 0.9f, 0}, 1e-6f)) << "already upright: left as it is";
}

}  // namespace
