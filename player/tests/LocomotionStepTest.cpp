// The locomotion driver's state switch and the physics-step tweener, on
// small bodies of real components.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/animation/Animator.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "engine/time/Time.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "player/locomotion/Tweener.hpp"

using namespace engine;
using Game::Character::CharacterController::AnimationController;
using DriverInput = Game::Character::CharacterController::Input;
using Game::Character::CharacterController::Tweener;
using Game::Character::CharacterController::Enums::AnimState;
using testkit::nearVec;

namespace {

// Drives the state switch by calling UpdateAnimState() and Move() directly, so no frame has to run
// between setting an input and reading the state.
class StateSwitch : public testkit::EngineTest {
protected:
    // The rigidbody, collider and animator go on before the driver, so that all of them are there
    // when Initialization() runs.
    AnimationController& body() {
        GameObject& o = object("Body");
        o.addComponent<Rigidbody>();
        o.addComponent<CapsuleCollider>().setHeight(1.8f);
        o.addComponent<Animator>();
        AnimationController& d = o.addComponent<AnimationController>();
        d.Initialization();
        return d;
    }
};

// One row of the table: the state and inputs before a single UpdateAnimState() call, and in `to`
// the state expected after it.
struct SwitchCase {
    AnimState from;
    bool superFlying;
    bool die, reset, crouch, aim;
    AnimState to;
};

TEST_F(StateSwitch, TheMovementStateFollowsTheInputFromEachState) {
    // The rows also fix which input wins. From MoveAim, die beats a held aim and gives Death; from
    // Move, crouch and aim together give Crouch. WallClimb holds its state with die, reset, crouch
    // and aim all set, while Jump gives way to Fly once super flying is on.
    const SwitchCase cases[] = {
        {AnimState::Move, false, false, false, false, false, AnimState::Move},
        {AnimState::MoveAim, false, true, false, false, true, AnimState::Death},
        {AnimState::Move, false, false, false, true, true, AnimState::Crouch},
        {AnimState::Move, false, false, false, false, true, AnimState::MoveAim},
        {AnimState::Crouch, false, false, false, false, false, AnimState::Move},
        {AnimState::Fly, true, false, false, true, false, AnimState::Fly},     // no crouch in flight
        {AnimState::Fly, true, false, false, false, true, AnimState::FlyAim},  // aiming in flight
        {AnimState::FlyAim, true, false, false, true, true, AnimState::FlyAim},
        {AnimState::FlyAim, false, false, false, false, false,
         AnimState::Move},  // flight over: the default is Move again
        {AnimState::Death, false, false, false, true, true, AnimState::Death},  // only a reset leaves death
        {AnimState::Death, false, false, true, false, false, AnimState::Move},
        {AnimState::Death, true, false, true, false, false, AnimState::Fly},
        {AnimState::Jump, false, false, false, true, true, AnimState::Jump},
        {AnimState::Jump, true, false, false, false, false, AnimState::Fly},
        {AnimState::Obstacle, false, true, false, false, false, AnimState::Obstacle},
        {AnimState::WallClimb, false, true, true, true, true, AnimState::WallClimb},
        {AnimState::GetInOutVehicle, false, true, false, false, false, AnimState::GetInOutVehicle},
    };
    // One driver serves all the rows, so the loop sets the state, the flying flag and the input
    // anew each time; otherwise one row's result would leak into the next.
    AnimationController& d = body();
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.from));
        SCOPED_TRACE(static_cast<int>(c.to));
        d.animState = c.from;
        d.IsSuperFlying = c.superFlying;
        d.input = DriverInput{};
        d.input.die = c.die;
        d.input.reset = c.reset;
        d.input.crouch = c.crouch;
        d.input.AttackState.Aim = c.aim;
        d.UpdateAnimState();
        EXPECT_EQ(d.animState, c.to);
        // The default state depends on the flying flag alone, even where the current state is
        // held: Death with a reset while super flying has the default Fly and therefore lands in
        // Fly.
        EXPECT_EQ(d.defAnimState, c.superFlying ? AnimState::Fly : AnimState::Move);
    }
}

// The body has no Animator. With die set, a step that ran would end in Death, so a state still at
// Move and a clear `d.input.die` show that Move() neither switched the state nor took over the
// input.
TEST_F(StateSwitch, WithoutAnAnimatorAStepDoesNothing) {
    GameObject& o = object("Bare");
    o.addComponent<Rigidbody>().setVelocity({1, 2, 3});
    o.addComponent<CapsuleCollider>();
    AnimationController& d = o.addComponent<AnimationController>();
    d.InicializeWithoutDestroyChildAnimator();
    DriverInput in;
    in.die = true;
    d.Move(in);
    EXPECT_EQ(d.animState, AnimState::Move);
    EXPECT_FALSE(d.input.die);
}

// The bad value sits in lookPos while die is valid. Staying in Move shows that the whole input is
// dropped, not just the bad field.
TEST_F(StateSwitch, ANonFiniteInputIsRefusedWhole) {
    AnimationController& d = body();
    DriverInput in;
    in.die = true;
    in.lookPos = Vec3{0, std::nanf(""), 0};
    d.Move(in);
    EXPECT_EQ(d.animState, AnimState::Move);
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "non-finite"));
    // Infinity is not NaN, so a check for NaN alone would let this second input through.
    in.lookPos = Vec3{0, 0, std::numeric_limits<float>::infinity()};
    d.Move(in);
    EXPECT_EQ(d.animState, AnimState::Move);
}

// --- the tweener ----------------------------------------------------------------

class TweenerSteps : public testkit::EngineTest {
protected:
    Transform& thing(Vec3 at) {
        GameObject& o = object("Thing");
        o.transform().setPosition(at);
        return o.transform();
    }
    // A frame exactly as long as the fixed step, so that each call advances a tween by one physics
    // step.
    void step() { frame(engine.time().fixedStep()); }
};

// Recomputes the tween's linear formula beside it and compares the two after every step, for two
// ordinary durations and for zero.
TEST_F(TweenerSteps, AMoveFollowsItsFormulaStepByStepAndCallsBackOnceAtTheEnd) {
    const float dt = engine.time().fixedStep();
    for (const float time : {0.2f, 0.3f, 0.0f}) {
        SCOPED_TRACE(time);
        // The tween ends in the first step whose summed step time reaches its time.
        int stepsToEnd = 0;
        // The steps are counted by adding floats, not by dividing, so that rounding falls the same
        // way as in a running sum of step times. The `stepsToEnd == 0` part forces one pass for a
        // time of 0, since such a tween still needs one step to end.
        for (float sum = 0.0f; stepsToEnd == 0 || sum < time;) {
            sum += dt;
            ++stepsToEnd;
        }
        const struct {
            float time;
            int stepsToEnd;
        } c{time, stepsToEnd};
        const Vec3 start{1, 2, 3}, target{4, -2, 9};
        Transform& t = thing(start);
        int calls = 0;
        Tweener::Instance().MoveTo(t, target, c.time, [&] { ++calls; });
        float timeout = 0.0f;
        for (int i = 1; i <= c.stepsToEnd; ++i) {
            step();
            timeout += dt;
            // The clamp makes the last step land on the target even when the summed time
            // overshoots. Halfway, a share of 0.5 gives {2.5, 0, 6}. A time of 0 takes the full
            // share at once and avoids dividing by zero.
            const float share = c.time > 0.0f ? std::clamp(timeout / c.time, 0.0f, 1.0f) : 1.0f;
            EXPECT_TRUE(nearVec(t.position(), start + (target - start) * share, 1e-4f)) << "step " << i;
            EXPECT_EQ(calls, i == c.stepsToEnd ? 1 : 0) << "step " << i;
        }
        EXPECT_TRUE(nearVec(t.position(), target, 1e-4f));
        // One step past the end shows that the callback does not fire again and that the tween has
        // left the running ones.
        step();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(Tweener::Instance().RunningCount(), 0u);
    }
}

// The callback holds a copy of `token`, so the use count tells whether the tweener still keeps the
// callback after the end. A count of 1 means only the local pointer is left.
TEST_F(TweenerSteps, AnEndedTweenLetsGoOfItsCallbackAndTheNextStartsAfresh) {
    const auto token = std::make_shared<int>(0);
    Tweener::Instance().MoveTo(thing({0, 0, 0}), {1, 0, 0}, 0.0f, [token] { ++*token; });
    step();
    EXPECT_EQ(*token, 1);
    EXPECT_EQ(token.use_count(), 1) << "nothing holds the ended tween's callback";
    Transform& next = thing({5, 0, 0});
    Tweener::Instance().MoveTo(next, {6, 0, 0}, 0.2f);
    step();
    const float dt = engine.time().fixedStep();
    // One step of a 0.2 s move over 1 m: with a step of 0.02 s, x would be 5.1. Time left over
    // from the ended tween would push it further.
    EXPECT_TRUE(nearVec(next.position(), Vec3{5.0f + dt / 0.2f, 0, 0}, 1e-5f));
    EXPECT_EQ(Tweener::Instance().RunningCount(), 1u);
}

TEST_F(TweenerSteps, ATurnSlerpsAndHoldsItsPathAgainstOthers) {
    Transform& t = thing({0, 0, 0});
    const Quat target = Quat::fromEuler(0, 90, 0);
    bool done = false;
    Tweener::Instance().RotateTo(t, target, 0.3f, [&] { done = true; });
    step();
    // The tween must work from the rotation it started at, not from the current one. Otherwise
    // this foreign turn to -170 degrees would show in the next step's result.
    t.setRotation(Quat::fromEuler(0, -170, 0));  // something else turns it
    step();
    const float dt = engine.time().fixedStep();
    const Quat expected = slerp(Quat::identity(), target, 2.0f * dt / 0.3f);
    // A quaternion and its negative are the same rotation, so the dot product is compared by its
    // absolute value.
    EXPECT_NEAR(std::fabs(dot(t.rotation(), expected)), 1.0f, 1e-5f);
    // The limit of 40 steps makes a turn that never ends fail the test instead of hanging it.
    for (int i = 0; i < 40 && !done; ++i) step();
    EXPECT_TRUE(done);
    EXPECT_NEAR(std::fabs(dot(t.rotation(), target)), 1.0f, 1e-5f);
}

TEST_F(TweenerSteps, TheInstanceLivesOnItsOwnObjectAndTweensAreNotPausedByTimeScaleZero) {
    Tweener& a = Tweener::Instance();
    EXPECT_EQ(&Tweener::Instance(), &a);
    EXPECT_EQ(a.gameObject().name(), "Tweener");
    Transform& t = thing({0, 0, 0});
    a.MoveTo(t, {1, 0, 0}, 0.1f);
    // At scale 0 the thing stays at its start, but the tween is kept: it goes on and reaches the
    // target once the scale is 1 again.
    engine.time().setScale(0.0f);
    frames(5);  // no physics steps at time scale 0
    EXPECT_TRUE(nearVec(t.position(), {0, 0, 0}, 1e-6f));
    engine.time().setScale(1.0f);
    frames(10);
    EXPECT_TRUE(nearVec(t.position(), {1, 0, 0}, 1e-6f));
}

}  // namespace
