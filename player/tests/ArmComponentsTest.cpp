/*
 * Exercises the components that put a character's hands on a weapon, and the animator state that
 * makes the weapon fire. The first tests follow a grip point on the gun to a hand target, and from
 * there to the IK goals the handler writes during the animator's IK pass. The arm tests build a
 * three-bone chain and compare the solved pose with hand-computed geometry. The shooting tests run
 * a small controller from JSON and record when shots leave. Components act on start, on enable or
 * during a frame, so references are set first and results are read after frame().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "economy/preview/PreviewIKHandler.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/animation/testing/AnimationFixture.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "player/arms/IKPointOnGun.hpp"
#include "player/arms/PreviewHandTarget.hpp"
#include "player/arms/RealFixedJoint.hpp"
#include "player/arms/ShootinIKHandler.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "weapons/holder/WeaponController.hpp"
#include "weapons/ranged/RangedWeapon.hpp"

using namespace engine;
using engine::testkit::nearVec;
using engine::testkit::sameRotation;
using Game::Character::CharacterController::AnimationController;

namespace {

class Arms : public testkit::AnimationTest {
protected:
    Transform& point(const char* name, Vec3 position) {
        GameObject& o = object(name);
        o.transform().setPosition(position);
        return o.transform();
    }
};

// --- the left hand on the weapon -------------------------------------------------------------

TEST_F(Arms, TheLeftHandIsPlacedOnlyWhileTheGripIsOnAndTheHeroAims) {
    GameObject& body = object("Body");
    Animator& animator = body.addComponent<Animator>();
    AnimationController& driver = body.addComponent<AnimationController>();
    Game::ShootinIKHandler& handler = body.addComponent<Game::ShootinIKHandler>();
    handler.ikWeightHand = 0.7f;
    handler.ikWeightElbow = 0.4f;
    Transform& target = point("HandTarget", {0.2f, 1.3f, 0.5f});
    target.setRotation(Quat::fromEuler(0.0f, 30.0f, 0.0f));
    Transform& hint = point("ElbowHint", {-0.4f, 1.1f, 0.1f});
    handler.leftIKHandTarget = Ref<Transform>(&target);
    handler.leftIKHandHint = Ref<Transform>(&hint);
    // The handler looks up its animator and animation controller when it starts, so a frame has to
    // pass before the two pointers can be checked.
    frame();
    ASSERT_EQ(handler.animationController.get(), &driver) << "taken at start";
    ASSERT_EQ(handler.anim.get(), &animator);

    struct Row {
        bool grip;
        bool aiming;
        bool placed;
    };
    // The four rows cover both flags in full. Only grip and aiming together may place the hand;
    // with either one off both weights have to read zero.
    for (const Row& r :
         {Row{false, false, false}, Row{true, false, false}, Row{false, true, false}, Row{true, true, true}}) {
        // Clearing the weights before each row keeps a value written for one row from being
        // mistaken for the result of the next.
        animator.setIkPositionWeight(IkGoal::LeftHand, 0.0f);
        animator.setIkHintPositionWeight(IkHint::LeftElbow, 0.0f);
        handler.DoIKAnimation = r.grip;
        driver.isAiming = r.aiming;
        // The pass is called directly, so each row is judged on one call with exactly these flags
        // and no frame in between.
        handler.onIkPass(animator, 0);
        EXPECT_FLOAT_EQ(animator.ikPositionWeight(IkGoal::LeftHand), r.placed ? 0.7f : 0.0f) << r.grip << r.aiming;
        EXPECT_FLOAT_EQ(animator.ikHintPositionWeight(IkHint::LeftElbow), r.placed ? 0.4f : 0.0f) << r.grip << r.aiming;
    }
    // The last row is the one that places the hand, so the goal and hint read here are what that
    // pass wrote.
    EXPECT_TRUE(nearVec(animator.ikPosition(IkGoal::LeftHand), target.position(), 1e-6f));
    EXPECT_TRUE(sameRotation(animator.ikRotation(IkGoal::LeftHand), target.rotation()));
    EXPECT_TRUE(nearVec(animator.ikHintPosition(IkHint::LeftElbow), hint.position(), 1e-6f));
}

TEST_F(Arms, TheGripPointFeedsTheHandlerWhileEnabledAndDisablingItStopsTheHand) {
    GameObject& body = object("Body");
    Game::ShootinIKHandler& handler = body.addComponent<Game::ShootinIKHandler>();
    Transform& target = point("HandTarget", {});
    Transform& hint = point("ElbowHint", {});
    handler.leftIKHandTarget = Ref<Transform>(&target);
    handler.leftIKHandHint = Ref<Transform>(&hint);

    GameObject& gun = object("Gun");
    // The gun stays inactive while the grip is assembled, so the feeder cannot become enabled
    // before its hint reference is set. That also lets the test see the handler's flag still off
    // after a frame.
    gun.setActive(false);
    GameObject& grip = gun.createChild("Grip");
    grip.transform().setPosition({0.1f, 1.2f, 0.6f});
    GameObject& gunHint = gun.createChild("Hint");
    gunHint.transform().setPosition({-0.3f, 1.0f, 0.3f});
    Game::IKPointOnGun& feeder = grip.addComponent<Game::IKPointOnGun>();
    feeder.LeftHandHintOnWeapon = Ref<Transform>(&gunHint.transform());
    frame();
    EXPECT_FALSE(handler.DoIKAnimation);

    gun.setActive(true);
    // Activating the gun enables the feeder at once: the flag and the handler reference are
    // checked before another frame runs. Copying the positions does need that next frame.
    EXPECT_TRUE(handler.DoIKAnimation);
    EXPECT_EQ(feeder.IKHandler.get(), &handler);
    frame();
    EXPECT_TRUE(nearVec(target.position(), {0.1f, 1.2f, 0.6f}, 1e-6f));
    EXPECT_TRUE(nearVec(hint.position(), {-0.3f, 1.0f, 0.3f}, 1e-6f));
    gun.transform().setPosition({1.0f, 0.0f, 0.0f});  // the weapon moves with the hands
    frame();
    // The grip is a child of the gun, so moving the gun 1 m along x carries it from 0.1 to 1.1.
    // The target has to follow on the next frame, which shows that the copy is repeated and not
    // made once on enable.
    EXPECT_TRUE(nearVec(target.position(), {1.1f, 1.2f, 0.6f}, 1e-6f));

    feeder.setEnabled(false);
    EXPECT_FALSE(handler.DoIKAnimation) << "the left hand is let go";
}

TEST_F(Arms, AShopWeaponFeedsThePreviewFigureWithoutAnElbowHintOfItsOwn) {
    GameObject& figure = object("Figure");
    Game::PreviewIKHandler& handler = figure.addComponent<Game::PreviewIKHandler>();
    Transform& target = point("HandTarget", {});
    // The hint starts far from the grip and from the origin, so a write by the feeder would show
    // up. With no hint point on the weapon it must stay where it is.
    Transform& hint = point("ElbowHint", {5.0f, 5.0f, 5.0f});
    handler.leftIKHandTarget = Ref<Transform>(&target);
    handler.leftIKHandHint = Ref<Transform>(&hint);
    GameObject& grip = object("Grip");
    grip.transform().setPosition({0.0f, 1.0f, 0.4f});
    Game::PreviewHandTarget& feeder = grip.addComponent<Game::PreviewHandTarget>();
    frame();
    EXPECT_TRUE(handler.DoIKAnimation);
    EXPECT_TRUE(nearVec(target.position(), {0.0f, 1.0f, 0.4f}, 1e-6f));
    EXPECT_TRUE(nearVec(hint.position(), {5.0f, 5.0f, 5.0f}, 1e-6f)) << "no hint point on the weapon";
    feeder.setEnabled(false);
    EXPECT_FALSE(handler.DoIKAnimation);
}

// --- the two-bone arm ------------------------------------------------------------------------

// A root at the origin; the upper arm at (0, 1.5, 0) hanging down 0.3 m to
// the forearm, which hangs 0.25 m to the hand.
class ArmSolver : public Arms {
protected:
    // With the root unrotated the joints sit at heights 1.5, 1.2 and 0.95 m. The solver component
    // goes on the upper arm and gets the other bones, the target and the root by reference. Zero
    // offsets and a Transition of 1 give the plain solved pose; tests that want something else
    // change these fields before their first frame.
    ArmSolver() {
        GameObject& r = object("Root");
        root = &r.transform();
        GameObject& shoulder = r.createChild("UpperArm");
        shoulder.transform().setLocalPosition({0.0f, 1.5f, 0.0f});
        GameObject& elbow = shoulder.createChild("Forearm");
        elbow.transform().setLocalPosition({0.0f, -0.3f, 0.0f});
        GameObject& wrist = elbow.createChild("Hand");
        wrist.transform().setLocalPosition({0.0f, -0.25f, 0.0f});
        upper = &shoulder.transform();
        forearm = &elbow.transform();
        hand = &wrist.transform();
        target = &point("Target", {});
        joint = &shoulder.addComponent<Game::RealFixedJoint>();
        joint->Forearm = Ref<Transform>(forearm);
        joint->Hand = Ref<Transform>(hand);
        joint->Target = Ref<Transform>(target);
        joint->RooTransform = Ref<Transform>(root);
        joint->OfsetRotation = {};
        joint->ForearmOfsetRotation = {};
        joint->HandOfsetRotation = {};
        joint->Transition = 1.0f;
    }
    Transform* root = nullptr;
    Transform* upper = nullptr;
    Transform* forearm = nullptr;
    Transform* hand = nullptr;
    Transform* target = nullptr;
    Game::RealFixedJoint* joint = nullptr;
};

TEST_F(ArmSolver, TheBonesAreMeasuredAndAReachableTargetIsReachedByTheHand) {
    target->setPosition({0.3f, 1.5f, 0.3f});  // 0.42 m from the shoulder, inside the 0.45 m limit
    frame();
    // No test sets these lengths. They come from the distances between the bones: 0.3 + 0.25 =
    // 0.55 m for the whole arm.
    EXPECT_NEAR(joint->upperArmLength, 0.3f, 1e-5f);
    EXPECT_NEAR(joint->forearmLength, 0.25f, 1e-5f);
    EXPECT_NEAR(joint->armLength, 0.55f, 1e-5f);
    // The solver only turns the bones, so the hand can meet the target only if both joint angles
    // are right. The check allows 2 mm.
    EXPECT_NEAR(distance(hand->position(), target->position()), 0.0f, 2e-3f);
    EXPECT_NEAR(distance(upper->position(), forearm->position()), 0.3f, 1e-4f) << "the bones keep their lengths";
}

TEST_F(ArmSolver, ATargetOutOfReachIsTreatedAsATenthOfAMetreInsideIt) {
    target->setPosition({0.0f, 1.5f, 3.0f});
    frame();
    const Vec3 shoulder = upper->position();
    const Vec3 line = (target->position() - shoulder).normalized();
    // The elbow sits where a reach of 0.45 m puts it: 0.3 m from the shoulder
    // at the law-of-cosines angle off the line (about 31.6 degrees).
    const Vec3 toElbow = forearm->position() - shoulder;
    // The angle at the shoulder between the upper arm and the line to the target, converted from
    // radians to degrees.
    const float elbowAngle = std::acos(dot(toElbow.normalized(), line)) * 57.29578f;
    // Law of cosines with sides 0.3 and 0.45 and the forearm 0.25 opposite: (0.09 + 0.2025 -
    // 0.0625) / (2 * 0.45 * 0.3) = 0.23 / 0.27 = 0.852, an angle of about 31.6 degrees. The 0.45
    // is the 0.55 m arm less 0.1 m.
    EXPECT_NEAR(elbowAngle, std::acos((0.09f - 0.0625f + 0.2025f) / 0.9f / 0.3f) * 57.29578f, 0.1f);
    // A hand placed at the shortened reach would be exactly 0.45 m along the line. Here the elbow
    // is about 0.256 m along it and the forearm, aimed at the real target, adds nearly its full
    // 0.25 m, which makes about 0.505 m.
    EXPECT_GT(dot(hand->position() - shoulder, line), 0.45f) << "the forearm points on at the far target";
}

TEST_F(ArmSolver, ATargetTooCloseLeavesTheArmAsAnimatedAndTheRootUnchanged) {
    joint->OfsetRotation = {90.0f, 0.0f, 0.0f};
    root->setRotation(Quat::fromEuler(0.0f, 40.0f, 0.0f));
    // A bend of 10 degrees stands for the animated pose. Starting from the identity, a solver that
    // reset the bone would go unnoticed.
    upper->setLocalRotation(Quat::fromEuler(10.0f, 0.0f, 0.0f));
    const Quat upperBefore = upper->localRotation();
    const Quat foreBefore = forearm->localRotation();
    // Nearer than 0.3 - 0.25 to where the shoulder is while the root is held in its pose.
    root->setRotation(Quat::fromEuler(90.0f, 0.0f, 0.0f));
    // Pitching the root by 90 degrees swings the shoulder from 1.5 m above the origin to 1.5 m
    // beside it. The target is therefore 0.02 m from the shoulder only in that pose; seen from the
    // root's usual pose it is more than 2 m away and would be solved as out of reach.
    target->setPosition(upper->position() + Vec3{0.0f, 0.0f, 0.02f});
    root->setRotation(Quat::fromEuler(0.0f, 40.0f, 0.0f));
    frame();
    EXPECT_TRUE(sameRotation(upper->localRotation(), upperBefore));
    EXPECT_TRUE(sameRotation(forearm->localRotation(), foreBefore));
    // The root is turned to OfsetRotation only while the solver works, so its own 40 degree
    // heading must be back afterwards, even when no solution is applied.
    EXPECT_TRUE(sameRotation(root->rotation(), Quat::fromEuler(0.0f, 40.0f, 0.0f)));
}

TEST_F(ArmSolver, WithNoTransitionOnlyTheTwoEulerOffsetsShow) {
    joint->Transition = -0.5f;  // clamped to 0
    joint->OfsetRotation = {90.0f, 0.0f, 0.0f};
    joint->ForearmOfsetRotation = {20.0f, 0.0f, 0.0f};
    joint->HandOfsetRotation = {0.0f, 15.0f, 0.0f};
    root->setRotation(Quat::fromEuler(0.0f, 40.0f, 0.0f));
    // The target is within reach, so a solved pose leaking through the zero Transition would turn
    // the bones away from the values below.
    target->setPosition({0.3f, 1.5f, 0.3f});
    frame();
    EXPECT_FLOAT_EQ(joint->Transition, 0.0f);
    // Both bones start unrotated, so their local rotations read back as the bare offsets.
    // HandOfsetRotation ends up on the upper arm, not on the bone called Hand, and OfsetRotation
    // leaves no trace on the root.
    EXPECT_TRUE(sameRotation(forearm->localRotation(), Quat::fromEuler(20.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(sameRotation(upper->localRotation(), Quat::fromEuler(0.0f, 15.0f, 0.0f)));
    EXPECT_TRUE(sameRotation(root->rotation(), Quat::fromEuler(0.0f, 40.0f, 0.0f)));
}

// --- the shooting state ----------------------------------------------------------------------

const char* const kShooting = R"({"parameters": [{"name": "ShootSpeed", "type": "float", "default": 1}],
  "clips": [{"name": "C", "length": 1, "loop": true}],
  "layers": [{"name": "Base", "stateMachine": {"states": [
    {"name": "Shoot", "clip": "C", "speedParameter": "ShootSpeed", "behaviours": ["Game.ShootingAssistant"]}]}}]})";

TEST_F(Arms, TheShootingStatePlaysAtTheRateOfFireAndAsksTheWeaponToShoot) {
    GameObject& body = object("Shooter");
    // The body wakes only after the holder has its weapon and the animator its controller, so the
    // state's first pass already finds both.
    body.setActive(false);
    Game::WeaponController& holder = body.addComponent<Game::WeaponController>();
    GameObject& gun = object("Gun");
    Game::RangedWeapon& weapon = gun.addComponent<Game::RangedWeapon>();
    weapon.AttackDelay = 0.25f;
    weapon.AttackDistance = 10.0f;
    // Ammunition is taken out of the picture: with 1000 rounds loaded and an endless supply,
    // AttackDelay is what spaces the shots.
    weapon.IsFiniteAmmo = false;
    weapon.AmmoCartridgeCapacity = 1000;
    weapon.SetAmmoInCartridgeCount(1000);
    holder.currentWeapon = Ref<Game::Weapon>(&weapon);
    std::vector<float> shots;
    weapon.PerformAttackEvent.add([&](Game::Weapon*) { shots.push_back(Engine::current().time().now()); });
    Animator& animator = body.addComponent<Animator>();
    animator.setController(&controller(kShooting));
    body.setActive(true);
    holder.Attack();  // the queued attack every pass repeats
    frame();
    // One shot every 0.25 s gives a speed of 4, so the one-second clip passes in the time between
    // two shots.
    EXPECT_FLOAT_EQ(animator.getFloat("ShootSpeed"), 4.0f) << "1 / AttackDelay";
    frames(99);  // two seconds: eight passes of the state
    // From the first pass on the state asks on every update; the weapon's own
    // delay lets a shot through every 0.25 s, at the first frame after it.
    ASSERT_GE(shots.size(), 7u);
    // Frames are 0.02 s apart, so a 0.25 s delay cannot end exactly on one: 12 frames are 0.24 s
    // and 13 are 0.26 s. The upper bound of 0.27 s leaves room for that rounding. It is also why
    // seven shots are enough here, as 2 / 0.26 is about 7.7.
    for (std::size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GE(shots[i] - shots[i - 1], 0.25f - 1e-4f) << i;
        EXPECT_LE(shots[i] - shots[i - 1], 0.27f + 1e-4f) << i;
    }
}

TEST_F(Arms, AShootingStateWithoutAWeaponHolderSaysSoAndFiresNothing) {
    Animator& animator = animated(controller(kShooting));
    frames(3);
    EXPECT_TRUE(log.has(LogLevel::Error, "Can't find WeaponController"));
    // Without a holder there is no AttackDelay to derive a speed from, so the parameter keeps the
    // default of 1 given in the JSON.
    EXPECT_FLOAT_EQ(animator.getFloat("ShootSpeed"), 1.0f);
}

}  // namespace
