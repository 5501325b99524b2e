// The hero's locomotion controller driven frame by frame, its parameters set
// as the locomotion driver sets them: the states the driver looks at, the
// events its clips call and the root motion that moves the body.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/animation/AnimatorNames.hpp"
#include "content/tests/AnimationContentFixture.hpp"
#include "engine/math/Quat.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"

using namespace content::animator;
using engine::Animator;
using engine::LogLevel;
namespace param = content::animator::hero::param;
namespace state = content::animator::hero::state;

namespace {

class HeroAnimator : public animcontent::AnimationContentTest {
protected:
    Animator& hero(std::string name = "Hero") {
        Animator& a = animated(controller(hero::kController), std::move(name));
        frame();  // the first update enters the default state
        return a;
    }
    // Runs a frame, then frames until the base layer has finished blending,
    // then one more, so the last update played the new state alone.
    void settle(Animator& a, int limit = 50) {
        frame();
        for (int f = 0; f < limit && a.isInTransition(0); ++f) frame();
        frame();
    }
    void putInTheAir(Animator& a) {
        a.setBool(param::kOnGround, false);
        a.setFloat(param::kJump, -2.0f);
        ASSERT_GT(framesUntil(a, "Airborne", 10), 0);
    }
    void superFly(Animator& a) {
        a.setBool(param::kOnGround, false);
        a.setBool(param::kIsFlying, true);
        ASSERT_GT(framesUntil(a, "SuperFly", 20), 0);
    }
};

}  // namespace

// The ground speed is the clips' root motion: standing still, walking, running
// and sprinting all play in "Grounded", where jumps may start.
TEST_F(HeroAnimator, GroundSpeedFollowsForwardWhileTheHeroStaysGrounded) {
    Animator& a = hero();
    ASSERT_TRUE(plays(a, state::kGrounded));
    struct Case {
        float forward, multiplier, speed;  // metres per second along the body's forward
    };
    const Case cases[] = {{0.0f, 1.0f, 0.0f}, {0.4f, 1.0f, 1.6f}, {0.8f, 1.0f, 4.8f},
                          {1.0f, 1.0f, 7.5f}, {0.8f, 0.5f, 2.4f}, {0.6f, 1.0f, 0.0f}};
    for (const Case& k : cases) {
        SCOPED_TRACE("forward " + std::to_string(k.forward) + " x" + std::to_string(k.multiplier));
        a.setFloat(param::kForward, k.forward);
        a.setFloat(param::kGroundedSpeedMultiplier, k.multiplier);
        frames(3);
        EXPECT_TRUE(plays(a, state::kGrounded));
        if (k.forward == 0.6f) {
            // Between walk and run the speed lies between theirs.
            EXPECT_GT(a.velocity().z, 1.6f);
            EXPECT_LT(a.velocity().z, 4.8f);
        } else {
            EXPECT_NEAR(a.velocity().z, k.speed, 2e-3f);
        }
        EXPECT_NEAR(a.velocity().x, 0.0f, 1e-5f);
        EXPECT_EQ(a.velocity().y, 0.0f) << "ground motion never carries vertical speed";
    }
}

// As the driver feeds it: Forward damped over 0.1 s, from rest to a run, on a
// body turned to face +x.
TEST_F(HeroAnimator, ADampedRunUpMovesTheBodyAlongItsFacing) {
    Animator& a = hero();
    a.transform().setRotation(engine::Quat::fromEuler(0.0f, 90.0f, 0.0f));
    float last = 0.0f;
    for (int f = 0; f < 50; ++f) {
        a.setFloat(param::kForward, 0.8f, 0.1f, kStep);
        frame();
        ASSERT_TRUE(plays(a, state::kGrounded)) << "frame " << f;
        EXPECT_GE(a.velocity().x, last - 1e-4f) << "the speed only rises, frame " << f;
        EXPECT_LE(a.velocity().x, 4.8f + 2e-3f);
        last = a.velocity().x;
    }
    EXPECT_NEAR(last, 4.8f, 0.05f) << "a full run after a second";
    EXPECT_NEAR(a.velocity().z, 0.0f, 1e-3f);
    EXPECT_GT(a.transform().position().x, 3.0f) << "with no root-motion handler the animator moves the transform";
}

// "Grounded" is left as the ground is; landing comes back to it, through a
// super landing when that ability is on and the fall was fast.
TEST_F(HeroAnimator, LeavingTheGroundAndLandingSwitchBetweenAirborneAndGrounded) {
    struct Case {
        bool superLandings;
        float fallSpeed;  // "Jump" at touch-down
        const char* lands;
    };
    const Case cases[] = {{false, -20.0f, "Grounded"}, {true, -20.0f, "SuperLanding"}, {true, -5.0f, "Grounded"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.lands) + " " + std::to_string(k.fallSpeed));
        Animator& a = hero();
        a.setBool(param::kUseSuperheroLandings, k.superLandings);
        // A jump: the body rises at 12 m/s and the ground flag drops.
        a.setBool(param::kOnGround, false);
        a.setFloat(param::kJump, 12.0f);
        frame();
        EXPECT_TRUE(a.nextStateInfo(0).isName("Airborne")) << "the blend starts at once";
        EXPECT_FALSE(plays(a, state::kGrounded) && !a.isInTransition(0));
        ASSERT_LE(framesUntil(a, "Airborne", 10), 6) << "a 0.1 s blend";
        EXPECT_GT(clipWeight(a, "JumpRiseLeft") + clipWeight(a, "JumpRiseRight"), 0.99f);
        a.setFloat(param::kJump, -9.0f);
        frame();
        EXPECT_NEAR(clipWeight(a, "Fall"), 1.0f, 1e-5f) << "falling fast plays the fall";
        frames(20);
        EXPECT_TRUE(plays(a, "Airborne")) << "the air lasts as long as the flag";
        a.setFloat(param::kJump, k.fallSpeed);

        a.setBool(param::kOnGround, true);
        ASSERT_GT(framesUntil(a, k.lands, 10), 0);
        if (std::string_view(k.lands) == "SuperLanding") {
            EXPECT_FALSE(plays(a, state::kGrounded));
            const int landing = framesWhile(a, "SuperLanding", 100);
            EXPECT_NEAR(landing * kStep, 0.8f * 0.9f + 0.1f - 0.05f, 0.05f) << "the landing plays out before jumps";
            EXPECT_TRUE(plays(a, state::kGrounded));
        }
        world().destroyNow(a.gameObject());
    }
}

// A rope shot at something draggable or at nothing plays "RopeDrag" or "Fail"
// from the very update it is asked for, long enough to outlast the rope's
// one-second cooldown, then goes back to what the body was doing.
TEST_F(HeroAnimator, RopeDragAndFailPlayAtOnceOutlastTheCooldownAndReturn) {
    struct Case {
        const char* from;
        std::string_view trigger;
        std::string_view plays;
        float seconds;  // the state's time as the current one
        const char* back;
    };
    const Case cases[] = {
        {"Grounded", param::kShootRopeDrag, state::kRopeDrag, 1.5f, "Grounded"},
        {"Grounded", param::kRopeFail, state::kFail, 1.23f, "Grounded"},
        {"Airborne", param::kShootRopeDrag, state::kRopeDrag, 1.5f, "Airborne"},
        {"SuperFly", param::kRopeFail, state::kFail, 1.23f, "SuperFly"},
        {"SuperFly", param::kShootRopeDrag, state::kRopeDrag, 1.5f, "SuperFly"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.from) + " " + std::string(k.trigger));
        Animator& a = hero();
        if (std::string_view(k.from) == "Airborne") putInTheAir(a);
        if (std::string_view(k.from) == "SuperFly") superFly(a);
        settle(a);
        ASSERT_TRUE(plays(a, k.from));
        a.setTrigger(k.trigger);
        frame();
        EXPECT_TRUE(plays(a, k.plays)) << "no blend: the rope check sees it in the same update";
        EXPECT_FALSE(a.isTriggerSet(Animator::stringToHash(k.trigger)));
        const int held = 1 + framesWhile(a, k.plays, 200);
        EXPECT_GT(held * kStep, 1.0f) << "longer than the rope's cooldown";
        EXPECT_NEAR(held * kStep, k.seconds, 0.06f) << "0.9 of the clip, then a 0.15 s blend";
        EXPECT_TRUE(plays(a, k.back));
        world().destroyNow(a.gameObject());
    }
}

// The kick's trigger plays the kick in place with a short step forward; the
// push itself is timed by the kick component, half a second after the press.
TEST_F(HeroAnimator, TheSuperKickPlaysOnItsTriggerStepsForwardAndReturns) {
    Animator& a = hero();
    a.setTrigger(param::kDoAbility);
    const int in = framesUntil(a, "SuperKick", 10);
    EXPECT_GE(in, 6) << "the trigger's update starts a 0.1 s blend";
    EXPECT_LE(in, 7);
    EXPECT_FALSE(a.isTriggerSet(Animator::stringToHash(param::kDoAbility)));
    EXPECT_LT(a.transform().position().z, 0.03f) << "the step waits for the blend";
    const int held = framesWhile(a, "SuperKick", 200);
    EXPECT_NEAR((in + held) * kStep, kStep + 1.2f * 0.9f + 0.15f, 0.05f) << "0.9 of the kick, then a 0.15 s blend";
    EXPECT_TRUE(plays(a, state::kGrounded));
    EXPECT_NEAR(a.transform().position().z, 0.4f, 1e-3f) << "the kick's step";
}

TEST_F(HeroAnimator, ClimbingOverAnObstacleSignalsItsStartAndEndThenStandsAgain) {
    struct Case {
        std::string_view trigger;
        float start, end, step;  // event times after the trigger, forward metres
    };
    const Case cases[] = {{param::kClimbLow, 0.15f, 0.9f, 0.6f}, {param::kClimbMedium, 0.2f, 1.3f, 0.8f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.trigger);
        Animator& a = hero();
        animcontent::EventProbe& probe = probeOf(a);
        const float t0 = now();
        a.setTrigger(k.trigger);
        ASSERT_GT(framesUntil(a, k.trigger, 10), 0) << "the state is named after its trigger";
        while (plays(a, k.trigger) || a.isInTransition(0)) frame();
        ASSERT_EQ(probe.methods(), (std::vector<std::string>{"ClimbStart", "ClimbEnd"}));
        // The climb's own clip starts the update after the trigger, blending in over 0.1 s.
        EXPECT_NEAR(probe.heard[0].at - t0, kStep + k.start, kStep);
        EXPECT_NEAR(probe.heard[1].at - t0, kStep + k.end, kStep);
        EXPECT_NEAR(probe.heard[1].clipWeight, 1.0f, 1e-5f) << "the end is heard before the clip fades out";
        EXPECT_TRUE(plays(a, state::kGrounded));
        EXPECT_NEAR(a.transform().position().z, k.step, 0.02f);
        world().destroyNow(a.gameObject());
    }
}

// With a smash template the driver plays "DoSmash" instead of a punch: the smash
// clip calls Smash once per pass, at full weight.
TEST_F(HeroAnimator, TheGroundSmashCallsSmashOncePerPass) {
    Animator& a = hero();
    animcontent::EventProbe& probe = probeOf(a);
    a.setBool(param::kDoSmash, true);
    ASSERT_GT(framesUntil(a, "Smash", 10), 0);
    frames(60);  // 1.2 s: one pass
    ASSERT_EQ(probe.count("Smash"), 1);
    EXPECT_NEAR(probe.heard[0].clipWeight, 1.0f, 1e-5f);
    // Held down, the smash repeats, one pass after the other.
    for (int f = 0; f < 100 && probe.count("Smash") < 2; ++f) frame();
    ASSERT_EQ(probe.count("Smash"), 2);
    EXPECT_NEAR(probe.heard[1].at - probe.heard[0].at, 1.2f * 0.9f + 0.15f + 0.04f, 0.03f);
    a.setBool(param::kDoSmash, false);
    frames(100);
    EXPECT_EQ(probe.count("Smash"), 2) << "released, the pass under way ends the smashing";
    EXPECT_TRUE(plays(a, state::kGrounded));
}

// "Melee" holds the attack; each value plays the state of its name, at the
// stat's attack speed, and an attack returns to where the body stood.
TEST_F(HeroAnimator, EachMeleeAttackPlaysTheStateItsNumberNames) {
    struct Case {
        int melee;
        const char* plays;
        bool aiming;
    };
    const Case cases[] = {{0, "PunchLeft1", false},    {6, "PunchRight4", true},          {22, "StabRight3", true},
                          {41, "BattleAxeHit2", true}, {105, "HighKick360Right1", false}, {125, "GroundSmash", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.plays);
        Animator& a = hero();
        a.setBool(param::kStrafe, k.aiming);
        settle(a);
        a.setFloat(param::kMeleeWeaponAttackSpeed, 2.0f);
        a.setInt(param::kMelee, k.melee);
        a.setBool(param::kDoMelee, true);
        ASSERT_GT(framesUntil(a, k.plays, 20), 0);
        EXPECT_TRUE(a.currentStateInfo(0).isName(std::string("Base Layer.Melee.") + k.plays));
        EXPECT_TRUE(a.currentStateInfo(0).isTag("Melee"));
        EXPECT_EQ(a.currentStateInfo(0).speedMultiplier, 2.0f);
        a.setBool(param::kDoMelee, false);
        a.setInt(param::kMelee, -2);
        const int held = framesWhile(a, k.plays, 200);
        EXPECT_LT(held * kStep, a.currentStateInfo(0).length) << "twice as fast as the clip";
        settle(a);
        EXPECT_TRUE(plays(a, k.aiming ? "Strafe" : "Grounded"));
        world().destroyNow(a.gameObject());
    }
}

TEST_F(HeroAnimator, AMeleeRequestOnCooldownSwingsNothing) {
    Animator& a = hero();
    a.setInt(param::kMelee, -1);  // Idle: the weapon waits
    a.setBool(param::kDoMelee, true);
    frames(20);
    EXPECT_TRUE(plays(a, state::kGrounded));
    EXPECT_FALSE(a.isInTransition(0));
}

// Getting in plays the side's clip, which locks the hero's own logic and then
// seats him; the seated clip sets how long the exit's lock lasts.
TEST_F(HeroAnimator, VehiclesAreEnteredAndLeftThroughTheClipsOfTheirKindAndSide) {
    struct Case {
        int vehicleType;
        bool left;
        const char* getIn;   // null: seated at once
        const char* getOut;  // null: standing at once
    };
    const Case cases[] = {{0, true, "GetInCarLeft", "GetOutCarLeft"},
                          {0, false, "GetInCarRight", "GetOutCarRight"},
                          {2, false, "GetInBike", "GetOutBike"},
                          {3, true, "GetInBike", "GetOutBike"},
                          {4, true, nullptr, nullptr}};
    for (const Case& k : cases) {
        SCOPED_TRACE("vehicle type " + std::to_string(k.vehicleType) + (k.left ? " left" : " right"));
        Animator& a = hero();
        animcontent::EventProbe& probe = probeOf(a);
        a.setInt(param::kVehicleType, k.vehicleType);
        a.setBool(param::kCharacterLeftFromVehicle, k.left);
        a.setTrigger(param::kGetIn);
        const float t0 = now();
        if (k.getIn) {
            ASSERT_GT(framesUntil(a, k.getIn, 20), 0);
            ASSERT_GT(framesUntil(a, "Driving", 200), 0);
            ASSERT_EQ(probe.methods(), (std::vector<std::string>{"ExitAnimStart", "StartTweak"}));
            EXPECT_LT(probe.heard[0].at - t0, 0.15f) << "the lock starts with the clip";
            EXPECT_GT(probe.heard[1].at - probe.heard[0].at, 0.8f) << "seating comes at the end";
        } else {
            EXPECT_EQ(framesUntil(a, "Driving", 5), 2) << "through the entry, straight to the seat";
            EXPECT_TRUE(probe.heard.empty());
        }
        settle(a);
        frames(10);
        // The exit's lock ends after 0.7 of the clip playing when the exit is asked for.
        const std::vector<engine::AnimatorClipInfo> seated = a.currentClips(0);
        ASSERT_EQ(seated.size(), 1u);
        EXPECT_NEAR(seated[0].clip->length * 0.7f, 1.4f, 1e-5f);

        a.setTrigger(param::kGetOut);
        if (k.getOut) {
            ASSERT_GT(framesUntil(a, k.getOut, 10), 0);
            const float out = a.currentStateInfo(0).length;
            EXPECT_GE(out, 1.4f) << "the hero is still getting out when the lock ends";
            ASSERT_GT(framesUntil(a, "Grounded", 200), 0);
        } else {
            EXPECT_EQ(framesUntil(a, "Grounded", 5), 2);
        }
        EXPECT_EQ(probe.heard.size(), k.getIn ? 2u : 0u) << "getting out calls nothing";
        world().destroyNow(a.gameObject());
    }
}

TEST_F(HeroAnimator, AForcedEntryAJumpOutAndASeatedStartSkipTheClips) {
    Animator& a = hero();
    animcontent::EventProbe& probe = probeOf(a);
    a.setInt(param::kVehicleType, 0);
    a.setBool(param::kForceGet, true);
    a.setTrigger(param::kGetIn);
    EXPECT_EQ(framesUntil(a, "Driving", 5), 2);
    EXPECT_TRUE(probe.heard.empty());

    // Out of a flying vehicle: the exit is a jump and the ground flag is down.
    a.setBool(param::kJumpOut, true);
    a.setBool(param::kOnGround, false);
    a.setTrigger(param::kGetOut);
    ASSERT_GT(framesUntil(a, "JumpOut", 10), 0);
    ASSERT_GT(framesUntil(a, "Airborne", 10), 0);

    struct Case {
        bool dead;
        const char* seat;
    };
    for (const Case& k : {Case{false, "Driving"}, Case{true, "DeadInCar"}}) {
        SCOPED_TRACE(k.seat);
        a.setBool(param::kDeadInCar, k.dead);
        a.setTrigger(param::kStartInCar);
        EXPECT_EQ(framesUntil(a, k.seat, 5), 2) << "from any state, through the seated start";
    }
}

// Death comes from any state, stays while "Die" keeps being set, and only
// "Reset" leaves it.
TEST_F(HeroAnimator, DeathComesFromAnyStateAndOnlyResetLeavesIt) {
    struct Case {
        const char* from;
        std::function<void(Animator&)> reach;
    };
    const Case cases[] = {
        {"Grounded", [](Animator&) {}},
        {"Strafe",
         [this](Animator& a) {
             a.setBool(param::kStrafe, true);
             settle(a);
         }},
        {"Airborne",
         [this](Animator& a) {
             putInTheAir(a);
             settle(a);
         }},
        {"Driving",
         [this](Animator& a) {
             a.setInt(param::kVehicleType, 4);
             a.setTrigger(param::kGetIn);
             frames(3);
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.from);
        Animator& a = hero();
        k.reach(a);
        ASSERT_TRUE(plays(a, k.from));
        a.setBool(param::kStrafe, false);
        a.setBool(param::kOnGround, true);
        for (int f = 0; f < 60; ++f) {
            a.setTrigger(param::kDie);  // the driver sets it on every step of a dead body
            a.resetTrigger(param::kReset);
            frame();
        }
        EXPECT_TRUE(plays(a, "Death"));
        a.setTrigger(param::kReset);
        a.resetTrigger(param::kDie);
        EXPECT_GT(framesUntil(a, state::kGrounded, 20), 0);
        world().destroyNow(a.gameObject());
    }
}

// Ranged weapons aim, shoot and reload on the upper body, whatever the legs do;
// the shooting state plays one pass per shot at "ShootSpeed".
TEST_F(HeroAnimator, RangedWeaponsAimShootAndReloadOnTheUpperBody) {
    Animator& a = hero();
    const int arms = a.layerIndex(kUpperBodyLayer);
    ASSERT_GE(arms, 1);
    EXPECT_TRUE(plays(a, "Empty", arms));
    a.setInt(param::kRangedWeaponType, 0);
    a.setBool(param::kStrafe, true);
    a.setFloat(param::kForward, 0.8f);
    ASSERT_GT(framesUntil(a, "Aim", 20, arms), 0);
    settle(a);
    EXPECT_TRUE(plays(a, "Strafe"));
    EXPECT_NEAR(a.velocity().z, 3.0f, 2e-3f) << "the legs strafe on";

    a.setFloat(param::kShootSpeed, 4.0f);  // a weapon firing every 0.25 s
    a.setBool(param::kRangedWeaponShoot, true);
    ASSERT_GT(framesUntil(a, "Shoot", 10, arms), 0);
    frames(5);
    const float before = a.currentStateInfo(arms).normalizedTime;
    frames(10);
    EXPECT_NEAR(a.currentStateInfo(arms).normalizedTime - before, 10 * kStep * 4.0f, 1e-4f);

    a.setBool(param::kRangedWeaponShoot, false);
    a.setBool(param::kRangedWeaponRecharge, true);
    ASSERT_GT(framesUntil(a, "Recharge", 10, arms), 0);
    a.setBool(param::kRangedWeaponRecharge, false);
    ASSERT_GT(framesUntil(a, "Aim", 10, arms), 0);
    a.setBool(param::kStrafe, false);
    ASSERT_GT(framesUntil(a, "Empty", 20, arms), 0);
    EXPECT_GT(framesUntil(a, state::kGrounded, 20), 0);
}

// Each movement state follows its flag; the wall climb's motion runs in the
// wall's plane (up and sideways) and super flight moves by itself, not by clips.
TEST_F(HeroAnimator, SwimmingClimbingGlidingAndFlyingFollowTheirFlags) {
    struct Case {
        const char* name;
        std::function<void(Animator&)> set;
        const char* state;
        float forward, strafe;
        engine::Vec3 velocity;  // body facing +z
    };
    const Case cases[] = {
        {"swim",
         [](Animator& a) {
             a.setBool(param::kIsOnWater, true);
             a.setBool(param::kOnGround, false);
         },
         "Swim",
         0.8f,
         0.0f,
         {0.0f, 0.0f, 2.0f}},
        {"climb up",
         [this](Animator& a) {
             putInTheAir(a);
             a.setBool(param::kNearWall, true);
         },
         "WallClimb",
         0.8f,
         0.0f,
         {0.0f, 1.5f, 0.0f}},
        {"climb sideways",
         [this](Animator& a) {
             putInTheAir(a);
             a.setBool(param::kNearWall, true);
         },
         "WallClimb",
         0.0f,
         -0.8f,
         {-1.2f, 0.0f, 0.0f}},
        {"glide",
         [this](Animator& a) {
             putInTheAir(a);
             a.setBool(param::kGliding, true);
         },
         "Glide",
         0.8f,
         0.0f,
         {0.0f, 0.0f, 0.0f}},
        {"fly", [this](Animator& a) { superFly(a); }, "SuperFly", 0.8f, 0.0f, {0.0f, 0.0f, 0.0f}},
        {"sprint flight",
         [this](Animator& a) {
             superFly(a);
             a.setBool(param::kSprint, true);
         },
         "SuperFlySprint",
         1.0f,
         0.0f,
         {0.0f, 0.0f, 0.0f}},
        {"crouch", [](Animator& a) { a.setBool(param::kCrouch, true); }, "Crouching", 0.8f, 0.0f, {0.0f, 0.0f, 1.5f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Animator& a = hero();
        k.set(a);
        a.setFloat(param::kForward, k.forward);
        a.setFloat(param::kStrafeDir, k.strafe);
        ASSERT_GT(framesUntil(a, k.state, 30), 0);
        settle(a);
        frames(2);
        EXPECT_TRUE(plays(a, k.state));
        EXPECT_NEAR(a.velocity().x, k.velocity.x, 2e-3f);
        EXPECT_NEAR(a.velocity().y, k.velocity.y, 2e-3f);
        EXPECT_NEAR(a.velocity().z, k.velocity.z, 2e-3f);
        world().destroyNow(a.gameObject());
    }
}

// A rope flight holds its pose while the rope pulls and lands on the wall.
TEST_F(HeroAnimator, ARopeFlightLastsAsLongAsItsFlagAndEndsOnTheWall) {
    Animator& a = hero();
    a.setTrigger(param::kShootRopeFly);
    a.setBool(param::kFlying, true);
    a.setBool(param::kOnGround, false);  // the shot lifts the hero off the ground
    ASSERT_GT(framesUntil(a, "RopeFly", 10), 0);
    frames(100);
    EXPECT_TRUE(plays(a, "RopeFly"));
    a.setBool(param::kFlying, false);
    a.setBool(param::kNearWall, true);
    EXPECT_GT(framesUntil(a, "WallClimb", 20), 0);
}

// A clip event that no component of the body receives is the engine's error,
// once per call; with the receiver there, nothing is logged.
TEST_F(HeroAnimator, AClipEventThatNoComponentReceivesIsLogged) {
    Animator& bare = animated(controller(hero::kController), "Bare", false);
    Animator& heard = hero("Heard");
    bare.setTrigger(param::kClimbLow);
    heard.setTrigger(param::kClimbLow);
    frames(60);
    EXPECT_TRUE(log.has(LogLevel::Error, "AnimationEvent 'ClimbStart' has no receiver! Are you missing a component?"));
    EXPECT_TRUE(log.has(LogLevel::Error, "AnimationEvent 'ClimbEnd' has no receiver! Are you missing a component?"));
    std::size_t unheard = 0;
    for (const std::string& e : log.texts(LogLevel::Error)) unheard += e.starts_with("AnimationEvent") ? 1u : 0u;
    EXPECT_EQ(unheard, 2u) << "the body with a receiver adds nothing";
    EXPECT_EQ(probeOf(heard).count("ClimbStart"), 1);
}
