// The locomotion driver's vehicle and ability hooks: the get-in and get-out
// clips, the lock they hold while playing and its end, the seated start, the
// instant entry, the seat-alignment flag and the ability parameter setter.
#include <gtest/gtest.h>

#include "engine/animation/Animator.hpp"
#include "engine/animation/testing/AnimationFixture.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "player/body/Player.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "vehicles/DrivableMotorcycle.hpp"

using namespace engine;
using Game::VehicleType;
using Game::Character::CharacterController::AnimationController;
using testkit::nearVec;

namespace {

// One state whose clip lasts 2 s, and the vehicle parameters.
constexpr const char* kVehicleClips = R"({
  "name": "Vehicle",
  "parameters": [
    {"name": "VehicleType", "type": "int"}, {"name": "CharacterLeftFromVehicle", "type": "bool"},
    {"name": "JumpOut", "type": "bool"}, {"name": "ForceGet", "type": "bool"}, {"name": "OnGround", "type": "bool", "default": true},
    {"name": "DeadInCar", "type": "bool"}, {"name": "GetIn", "type": "trigger"}, {"name": "GetOut", "type": "trigger"},
    {"name": "StartInCar", "type": "trigger"}, {"name": "UseSuperheroLandings", "type": "bool"}
  ],
  "clips": [{"name": "Seat", "length": 2, "loop": true}],
  "layers": [{"name": "Base Layer", "stateMachine": {"defaultState": "Seat", "states": [{"name": "Seat", "clip": "Seat"}]}}]
})";

// Each test must call build() before anything else: the three pointers are null until it has made
// the scene. The tests then call the driver's hooks directly and read the results from the
// animator's parameters, the lock, the player and the body's place in the scene.
class VehicleHooks : public testkit::AnimationTest {
protected:
    // A player body seated in a car: Player, capsule, driver and an animator
    // (on a child when `animatorOnChild`, so that it can be made inactive).
    void build(bool animatorOnChild = false) {
        // The hero is a child of the car, so a test can tell from a null parent that the exit took
        // him out.
        GameObject& car = object("Car");
        GameObject& o = car.createChild("Hero");
        o.addComponent<Rigidbody>();
        o.addComponent<CapsuleCollider>().setHeight(1.8f);
        player = &o.addComponent<Game::Player>();
        // The player is handed the capsule by hand. It is the same collider that the exit test
        // switches off and expects back on.
        player->collider = Ref<Collider>(o.get<Collider>());
        GameObject& holder = animatorOnChild ? o.createChild("Model") : o;
        animator = &holder.addComponent<Animator>();
        animator->setController(&controller(kVehicleClips));
        driver = &o.addComponent<AnimationController>();
        // Called only when the animator and its controller are in place on the body or its child.
        driver->InicializeWithoutDestroyChildAnimator();
        // Pitch, yaw and roll are all non-zero, so the exit test can tell the angles that are
        // levelled from the one that is kept.
        o.transform().setRotation(Quat::fromEuler(20, 40, 10));
        frame();  // the animator enters its state
    }
    GameObject& body() { return player->gameObject(); }

    Game::Player* player = nullptr;
    Animator* animator = nullptr;
    AnimationController* driver = nullptr;
};

TEST_F(VehicleHooks, GettingOutHoldsTheLockForSeventyPercentOfTheClipThenFreesThePlayer) {
    build();
    // Takes the lock ahead of the exit itself, which shows that GetInOutVehicle still plays and
    // schedules its end when the lock is already held.
    driver->ExitAnimStart();
    EXPECT_FALSE(player->enabled());
    // Switched off by hand, so that finding it enabled after the loop proves that the end of the
    // exit turned it on.
    body().get<Collider>()->setEnabled(false);
    // After the vehicle kind come the flags: getting in, force, character on the left, jumping
    // out, jumping in the air. This is a plain forced exit to the left.
    driver->GetInOutVehicle(VehicleType::Motorbike, false, true, true, false, false);
    EXPECT_TRUE(driver->IsGettingInOrOut());
    EXPECT_EQ(animator->getInt("VehicleType"), 2);
    EXPECT_TRUE(animator->getBool("CharacterLeftFromVehicle"));
    EXPECT_TRUE(animator->getBool("ForceGet"));
    EXPECT_TRUE(animator->isTriggerSet(Animator::stringToHash("GetOut")));

    float elapsed = 0.0f;
    // The 3 s limit ends the loop if the lock is never freed, so the test fails on the time check
    // below instead of hanging.
    while (driver->IsGettingInOrOut() && elapsed < 3.0f) {
        frame();
        elapsed += 0.02f;
    }
    // 70% of the 2 s clip is 1.4 s, or 70 frames of 0.02 s. The tolerance is just over one frame,
    // so 69 to 71 frames pass.
    EXPECT_NEAR(elapsed, 2.0f * 0.7f, 0.021f);
    EXPECT_TRUE(player->enabled());
    EXPECT_TRUE(body().get<Collider>()->enabled());
    EXPECT_EQ(body().transform().parent(), nullptr) << "taken out of the car";
    // build() turned the body by (20, 40, 10). The end stands it upright, so 20 and 10 become 0
    // while the heading of 40 stays.
    EXPECT_NEAR(body().transform().eulerAngles().x, 0.0f, 1e-3f);
    EXPECT_NEAR(body().transform().eulerAngles().z, 0.0f, 1e-3f);
    EXPECT_NEAR(body().transform().eulerAngles().y, 40.0f, 1e-3f) << "the yaw is kept";
}

TEST_F(VehicleHooks, TheClipParametersFollowGettingInOutJumpingAndJumpingInTheAir) {
    // The first row of flags holds arguments for GetInOutVehicle, the second what is expected: the
    // ForceGet and OnGround parameters, and whether the call takes the lock.
    struct Case {
        const char* what;
        bool in, force, jump, jumpInAir;
        bool forceGet, onGround, locks;
    };
    // Force is true in every row, so the rows differ only by the way in or out. ForceGet follows
    // it except when jumping out, and OnGround is cleared only by the jump in the air.
    const Case cases[] = {
        {"getting in", true, true, false, false, true, true, false},
        {"getting out", false, true, false, false, true, true, true},
        {"jumping out on the ground: force untouched", false, true, true, false, false, true, true},
        {"jumping out in the air", false, true, true, true, false, false, true},
    };
    build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows share one animator and driver, so each starts from known values. ForceGet
        // starts false and OnGround true, which makes a row that leaves them alone distinguishable
        // from one that writes them.
        animator->setBool("ForceGet", false);
        animator->setBool("OnGround", true);
        animator->resetTrigger("GetIn");
        animator->resetTrigger("GetOut");
        driver->isGetinOutState = false;
        // Drops the ExitAnimEnd scheduled by the previous row. Left pending, it could make the
        // isCallPending check below pass or fail for the wrong reason.
        driver->cancelCalls();
        driver->GetInOutVehicle(VehicleType::Car, c.in, c.force, false, c.jump, c.jumpInAir);
        EXPECT_EQ(animator->getBool("JumpOut"), c.jump);
        EXPECT_EQ(animator->getBool("ForceGet"), c.forceGet);
        EXPECT_EQ(animator->getBool("OnGround"), c.onGround);
        EXPECT_EQ(animator->isTriggerSet(Animator::stringToHash("GetIn")), c.in);
        EXPECT_EQ(animator->isTriggerSet(Animator::stringToHash("GetOut")), !c.in);
        // Getting in neither takes the lock nor schedules an end by this call; the three ways out
        // do both. A lock without a pending end would never be freed, so the two are checked
        // together.
        EXPECT_EQ(driver->IsGettingInOrOut(), c.locks);
        EXPECT_EQ(driver->isCallPending("ExitAnimEnd"), c.locks);
    }
}

TEST_F(VehicleHooks, GettingOutWithAnInactiveAnimatorNeitherLocksNorSchedulesAnEnd) {
    build(true);
    // Only the child holding the animator is switched off. The driver sits on the hero and stays
    // active, so the animator alone decides the outcome.
    animator->gameObject().setActive(false);
    driver->GetInOutVehicle(VehicleType::Car, false, false, true, false, false);
    EXPECT_FALSE(driver->IsGettingInOrOut());
    EXPECT_FALSE(driver->isCallPending("ExitAnimEnd"));
}

TEST_F(VehicleHooks, AnEndWithoutAStartChangesNothingAndAStartTakesTheLockOnce) {
    build();
    // Disabled by hand: had the end run without a lock, it would have enabled the player and taken
    // him out of the car.
    player->setEnabled(false);
    driver->ExitAnimEnd();
    EXPECT_FALSE(player->enabled());
    EXPECT_NE(body().transform().parent(), nullptr);

    player->setEnabled(true);
    driver->ExitAnimStart();
    EXPECT_TRUE(driver->IsGettingInOrOut());
    EXPECT_FALSE(player->enabled());
    // Enabled again while the lock is held, so that a second start which disabled the player once
    // more would show.
    player->setEnabled(true);
    driver->ExitAnimStart();  // already locked: the player is left as it is
    EXPECT_TRUE(player->enabled());

    // A transformer stays where it is parented.
    player->IsTransformer = true;
    // The lock is freed as usual; only the step out of the car is left out.
    driver->ExitAnimEnd();
    EXPECT_FALSE(driver->IsGettingInOrOut());
    EXPECT_NE(body().transform().parent(), nullptr);
}

TEST_F(VehicleHooks, TheSeatedStartLocksForItsClipAndAnInstantEntryFiresGetInWithTheKind) {
    build();
    driver->StartInCar(VehicleType::Tank, true, true);
    EXPECT_EQ(animator->getInt("VehicleType"), 4);
    EXPECT_TRUE(animator->getBool("ForceGet"));
    EXPECT_TRUE(animator->getBool("DeadInCar"));
    EXPECT_TRUE(animator->isTriggerSet(Animator::stringToHash("StartInCar")));
    EXPECT_TRUE(driver->IsGettingInOrOut());
    // The lock lasts 0.7 * 2 s = 1.4 s here too. 68 frames reach 1.36 s, still locked, and 4 more
    // reach 1.44 s.
    for (int i = 0; i < 68; ++i) frame();  // 1.36 s
    EXPECT_TRUE(driver->IsGettingInOrOut());
    for (int i = 0; i < 4; ++i) frame();  // past 1.4 s
    EXPECT_FALSE(driver->IsGettingInOrOut());

    GameObject& bike = object("Bike");
    Game::DrivableMotorcycle& motorcycle = bike.addComponent<Game::DrivableMotorcycle>();
    // No kind is passed: it comes from the motorcycle itself and replaces the Tank value left by
    // the seated start.
    driver->SetGetInTrigger(motorcycle);
    EXPECT_TRUE(animator->isTriggerSet(Animator::stringToHash("GetIn")));
    EXPECT_EQ(animator->getInt("VehicleType"), static_cast<int>(VehicleType::Motorbike));
}

TEST_F(VehicleHooks, TheLockKeepsTheRootMotionOffTheBody) {
    build();
    Rigidbody& rb = *body().get<Rigidbody>();
    rb.setVelocity({5, 0, 0});
    driver->AnimOnGround = true;
    driver->isGetinOutState = true;
    // Called directly, so the velocity changes only through this hook. Under the lock it leaves
    // the 5 m/s alone; without it the velocity is replaced by the clip's motion, which is zero.
    driver->onRootMotion(*animator);
    EXPECT_TRUE(nearVec(rb.velocity(), {5, 0, 0}, 1e-5f));
    driver->isGetinOutState = false;
    driver->onRootMotion(*animator);
    EXPECT_TRUE(nearVec(rb.velocity(), {0, 0, 0}, 1e-4f)) << "a seated clip has no root motion";
}

TEST_F(VehicleHooks, HooksCalledByNameAndTheSmallSetters) {
    build();
    // Animation events and delayed ends reach the driver by name.
    driver->callLater("StartTweak", 0.0f);
    driver->ExitAnimStart();
    // The end is due after 0.1 s. One frame (0.02 s) is too early, and the five that follow bring
    // the time to 0.12 s.
    driver->ExitAnimEndDelay(0.1f);
    frame();
    EXPECT_TRUE(driver->tweakStart);
    EXPECT_TRUE(driver->IsGettingInOrOut());
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_FALSE(driver->IsGettingInOrOut());

    GameObject& shown = object("Helmet");
    // True means getting in, which hides the object, and false shows it again. A null object is
    // accepted.
    driver->NotAnimatedGetInOutVehicle(true, &shown);
    EXPECT_FALSE(shown.activeSelf());
    driver->NotAnimatedGetInOutVehicle(false, &shown);
    EXPECT_TRUE(shown.activeSelf());
    driver->NotAnimatedGetInOutVehicle(true, nullptr);  // nothing to hide

    driver->SetAnimation(Animator::stringToHash("UseSuperheroLandings"), true);
    EXPECT_TRUE(animator->getBool("UseSuperheroLandings"));
}

}  // namespace
