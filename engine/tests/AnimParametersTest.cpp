/*
 * Checks how an animator stores its parameters: defaults, access by name, id and handle, damped
 * sets, and the warnings for wrong use. Most tests share one controller text with five parameters
 * and compare values right after setting them, without stepping a frame. Damped sets are compared
 * with Spring, a separate copy of the formula that is stepped side by side with the animator.
 * Warnings are counted over a whole test, so an additional refused call can change a later
 * expected count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/testing/AnimationFixture.hpp"

using namespace engine;

namespace {

class AnimParameters : public testkit::AnimationTest {};

// The order matters, since a test expects Weapon at index 2 and nothing at index 5. Forward,
// Weapon and Grounded have defaults other than zero or false, so a return to the defaults can be
// told from a plain clearing.
const char* const kParams = R"({
  "parameters": [{"name": "Forward", "type": "float", "default": 0.25}, {"name": "Turn", "type": "float"},
                 {"name": "Weapon", "type": "int", "default": 3}, {"name": "Grounded", "type": "bool", "default": true},
                 {"name": "Die", "type": "trigger"}],
  "layers": [{"name": "Base", "stateMachine": {"states": [{"name": "S"}]}}]})";

// The damped step written out: critically damped spring, smoothing time t.
struct Spring {
    // Both carry over from step to step; a step from rest starts with velocity 0.
    float value = 0.0f, velocity = 0.0f;
    // From rest at 0.25 with target 1, smoothing time 0.1 and dt 0.02, omega is 20, x is 0.4, k is
    // about 0.670 and temp is -0.3. The value moves to about 0.296 and the velocity to about 4.02.
    void step(float target, float smoothTime, float dt) {
        // The lower bound keeps omega finite when the smoothing time is 0.
        const float t = std::max(0.0001f, smoothTime);
        const float omega = 2.0f / t;
        const float x = omega * dt;
        // Approximates exp(-x). At x = 0 it is exactly 1, so a step of no time leaves value and
        // velocity as they were.
        const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const float change = value - target;
        const float temp = (velocity + omega * change) * dt;
        velocity = (velocity - omega * temp) * k;
        float out = (value - change) + (change + temp) * k;
        // True when the step went past the target, whether from below or from above. The value
        // then stops on the target and the velocity is dropped, or the next step would carry on
        // beyond it.
        if ((target - value > 0.0f) == (out > target)) {
            out = target;
            velocity = 0.0f;
        }
        // Stored last, because the overshoot test needs the value from before the step.
        value = out;
    }
};

}  // namespace

// Ids can be negative: 0xe40c292c has its top bit set, hence the casts to int. The static_assert
// also needs stringToHash to work at compile time. Upper and lower case give different ids.
TEST(AnimParameterIds, IdsAreTheStableFnv1aHashOfTheName) {
    static_assert(Animator::stringToHash("a") == static_cast<int>(0xe40c292cu));
    EXPECT_EQ(Animator::stringToHash(""), static_cast<int>(2166136261u));
    EXPECT_EQ(Animator::stringToHash("foobar"), static_cast<int>(0xbf9cf968u));
    EXPECT_NE(Animator::stringToHash("Forward"), Animator::stringToHash("forward"));
}

// Values are written by id and read by name, and the other way round, so both must lead to the
// same slot.
TEST_F(AnimParameters, ParametersStartAtTheirDefaultsAndAreReachedByNameOrId) {
    Animator& a = animated(controller(kParams));
    EXPECT_EQ(a.parameterCount(), 5);
    EXPECT_EQ(a.parameter(2)->name, "Weapon");
    EXPECT_EQ(a.parameter(5), nullptr);
    EXPECT_EQ(a.getFloat("Forward"), 0.25f);
    EXPECT_EQ(a.getInt("Weapon"), 3);
    EXPECT_TRUE(a.getBool("Grounded"));
    EXPECT_FALSE(a.isTriggerSet(Animator::stringToHash("Die")));

    const int forward = Animator::stringToHash("Forward");
    a.setFloat(forward, 0.75f);
    EXPECT_EQ(a.getFloat("Forward"), 0.75f);
    a.setInt("Weapon", -2);
    EXPECT_EQ(a.getInt(Animator::stringToHash("Weapon")), -2);
    a.setBool("Grounded", false);
    EXPECT_FALSE(a.getBool("Grounded"));
    a.setTrigger("Die");
    EXPECT_TRUE(a.getBool("Die")) << "a trigger reads as a bool";
    frames(3);
    EXPECT_EQ(a.getFloat(forward), 0.75f) << "values hold across updates";
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
    EXPECT_TRUE(a.hasParameter(forward));
    EXPECT_FALSE(a.hasParameter(Animator::stringToHash("Speed")));
}

TEST_F(AnimParameters, UnknownOrMistypedParametersChangeNothingAndWarnOncePerParameter) {
    Animator& a = animated(controller(kParams));
    // Nine refused calls touch three parameters: one name that does not exist and two of another
    // type. Each parameter warns on its first refusal only, which leaves three warnings in this
    // order.
    for (int i = 0; i < 3; ++i) {
        a.setFloat("Speed", 1.0f);
        a.setInt("Forward", 4);
        a.setTrigger("Grounded");
    }
    EXPECT_EQ(a.getFloat("Speed"), 0.0f);
    EXPECT_EQ(a.getFloat("Forward"), 0.25f);
    EXPECT_TRUE(a.getBool("Grounded"));
    const std::vector<std::string> warnings = log.texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0], "Animator 'Body': there is no parameter with id " +
                               std::to_string(Animator::stringToHash("Speed")) + ".");
    EXPECT_EQ(warnings[1], "Animator 'Body': parameter 'Forward' is a float, not an int.");
    EXPECT_EQ(warnings[2], "Animator 'Body': parameter 'Grounded' is a bool, not a trigger.");

    GameObject& bare = object("Bare");
    // Without a controller the warning comes once for the animator, not once per parameter: two
    // sets add a single line and bring the total to four.
    Animator& none = bare.addComponent<Animator>();
    none.setFloat("Forward", 1.0f);
    none.setBool("Grounded", true);
    EXPECT_EQ(none.getFloat("Forward"), 0.0f);
    EXPECT_TRUE(log.has(LogLevel::Warning, "Animator 'Bare' has no controller; its parameters cannot be set."));
    EXPECT_EQ(log.count(LogLevel::Warning), 4u);
}

TEST_F(AnimParameters, ADampedSetFollowsTheSmoothDampLawStepByStep) {
    struct Case {
        float target, dampTime, dt;
        int steps;
    };
    // With smoothing time 0 the lower bound gives x = 400 and k of about 6.6e-8, so the first step
    // from 0.25 already ends within about 0.00002 of 1.
    const Case cases[] = {
        {1.0f, 0.1f, 0.02f, 40},                                  // the hero's forward amount at the physics rate
        {-0.5f, 0.1f, 1.0f / 60.0f, 30}, {1.0f, 0.0f, 0.02f, 3},  // no smoothing time: the smallest one, nearly at once
        {1.0f, 0.3f, 0.0f, 5},                                    // no time: nothing moves
        {2.0f, 0.5f, 0.1f, 20},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.target) + " " + std::to_string(k.dampTime) + " " + std::to_string(k.dt));
        Animator& a = animated(controller(kParams));
        // Starts at Forward's default and at rest. The new animator made for each case has no
        // velocity left from the one before.
        Spring spring{0.25f, 0.0f};
        for (int i = 0; i < k.steps; ++i) {
            a.setFloat("Forward", k.target, k.dampTime, k.dt);
            spring.step(k.target, k.dampTime, k.dt);
            // The comparison is exact, so even the order of the float operations in Spring::step
            // is part of the check.
            ASSERT_EQ(a.getFloat("Forward"), spring.value) << "step " << i;
        }
        world().destroyNow(a.gameObject());
    }
}

TEST_F(AnimParameters, EachDampedParameterKeepsItsOwnVelocity) {
    Animator& a = animated(controller(kParams));
    Spring forward{0.25f, 0.0f}, turn{0.0f, 0.0f};
    // The two sets alternate with different targets and smoothing times; a velocity shared between
    // them would pull both off their own springs.
    for (int i = 0; i < 10; ++i) {
        a.setFloat("Forward", 1.0f, 0.1f, 0.02f);
        forward.step(1.0f, 0.1f, 0.02f);
        a.setFloat("Turn", -1.0f, 0.2f, 0.02f);
        turn.step(-1.0f, 0.2f, 0.02f);
    }
    EXPECT_EQ(a.getFloat("Forward"), forward.value);
    EXPECT_EQ(a.getFloat("Turn"), turn.value);
}

TEST_F(AnimParameters, ANewControllerOrARebindStartsFromTheDefaults) {
    AnimatorController& c = controller(kParams);
    Animator& a = animated(c);
    a.setFloat("Forward", 0.9f);
    a.setInt("Weapon", 7);
    a.rebind();
    EXPECT_EQ(a.getFloat("Forward"), 0.25f);
    EXPECT_EQ(a.getInt("Weapon"), 3);
    a.setInt("Weapon", 7);
    a.setController(&c);
    EXPECT_EQ(a.getInt("Weapon"), 7) << "setting the same controller again changes nothing";
    // Clearing in between makes the next setController a real change, so Weapon goes from 7 back
    // to its default 3.
    a.clearController();
    EXPECT_FALSE(a.hasController());
    EXPECT_FALSE(a.isInitialized());
    a.setController(&c);
    EXPECT_EQ(a.getInt("Weapon"), 3);
    EXPECT_TRUE(a.isInitialized());
}

TEST_F(AnimParameters, HandlesSetWhatTheirIdsSetAndFollowANewControllerOrAnotherAnimator) {
    Animator& a = animated(controller(kParams));
    // A handle is made from an id alone and names no animator or controller, so one handle can
    // serve several of them.
    Animator::Parameter forward(Animator::stringToHash("Forward")), weapon(Animator::stringToHash("Weapon")),
        grounded(Animator::stringToHash("Grounded")), die(Animator::stringToHash("Die"));
    a.setFloat(forward, 0.5f);
    a.setInt(weapon, 9);
    a.setBool(grounded, false);
    a.setTrigger(die);
    EXPECT_EQ(a.getFloat("Forward"), 0.5f);
    EXPECT_EQ(a.getInt("Weapon"), 9);
    EXPECT_FALSE(a.getBool("Grounded"));
    EXPECT_TRUE(a.isTriggerSet(die.id()));
    a.resetTrigger(die);
    EXPECT_FALSE(a.isTriggerSet(die.id()));
    // The damped form keeps the parameter's own velocity, as by id.
    Spring spring{0.5f, 0.0f};
    for (int i = 0; i < 5; ++i) {
        a.setFloat(forward, 1.0f, 0.1f, 0.02f);
        spring.step(1.0f, 0.1f, 0.02f);
    }
    EXPECT_EQ(a.getFloat("Forward"), spring.value);

    // Another controller holds the same names in another order: the handles find them there.
    a.setController(&controller(R"({
      "parameters": [{"name": "Die", "type": "trigger"}, {"name": "Grounded", "type": "bool"},
                     {"name": "Weapon", "type": "int"}, {"name": "Forward", "type": "float"}],
      "layers": [{"name": "Base", "stateMachine": {"states": [{"name": "S"}]}}]})"));
    // Forward has moved from index 0 to index 3, while Weapon is at index 2 in both controllers.
    // It is therefore Forward that would show a handle still using its old position.
    a.setFloat(forward, -0.25f);
    a.setInt(weapon, 4);
    EXPECT_EQ(a.getFloat("Forward"), -0.25f);
    EXPECT_EQ(a.getInt("Weapon"), 4);
    EXPECT_FALSE(a.getBool("Grounded"));
    // A reset by a rebind, then another animator, through the same handle.
    a.rebind();
    a.setInt(weapon, 6);
    EXPECT_EQ(a.getInt("Weapon"), 6);
    // This animator has the first parameter order again while the other keeps the second. Using
    // one handle on both in turn must write to the right slot and leave the other animator's 6
    // alone.
    Animator& b = animated(controller(kParams));
    b.setInt(weapon, 1);
    EXPECT_EQ(b.getInt("Weapon"), 1);
    EXPECT_EQ(a.getInt("Weapon"), 6);
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);

    // A handle used for the wrong kind, or for a missing name, changes nothing and warns once, as by id.
    Animator::Parameter speed(Animator::stringToHash("Speed"));
    // Six refused calls on two parameters give two warnings: forward is used as an int, and speed
    // matches no name.
    for (int i = 0; i < 3; ++i) {
        b.setInt(forward, 2);
        b.setFloat(speed, 1.0f);
    }
    EXPECT_EQ(b.getFloat("Forward"), 0.25f);
    EXPECT_EQ(log.count(LogLevel::Warning), 2u);
    b.setFloat(forward, 0.75f);
    EXPECT_EQ(b.getFloat("Forward"), 0.75f) << "the same handle, of the right kind again";
    b.clearController();
    b.setFloat(forward, 1.0f);
    EXPECT_TRUE(log.has(LogLevel::Warning, "Animator 'Body' has no controller; its parameters cannot be set."));
}
