// The city NPCs' controllers driven frame by frame: the calm walk, and the
// fight-or-flee controller's locomotion, robot smash and vehicle exits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/animation/AnimatorNames.hpp"
#include "content/tests/AnimationContentFixture.hpp"

using namespace content::animator;
using engine::Animator;
namespace param = content::animator::npc::param;

namespace {

class NpcAnimator : public animcontent::AnimationContentTest {
protected:
    // The frame lets the animator enter its first state before the caller sets parameters. The
    // name tells apart the NPCs made by the looping tests.
    Animator& npcWith(std::string_view path, std::string name = "Npc") {
        Animator& a = animated(controller(path), std::move(name));
        frame();
        return a;
    }
    // The first frame is needed because a parameter just set has not started a transition yet, and
    // the loop would end at once. The last one gives a velocity taken from the new state alone,
    // without any blend. Reaching the limit is not reported here; the caller's state check has to
    // catch it.
    void settle(Animator& a, int limit = 50) {
        frame();
        for (int f = 0; f < limit && a.isInTransition(0); ++f) frame();
        frame();
    }
};

}  // namespace

// The calm controllers only raise and drop "Walk"; the walk's root motion carries the body.
TEST_F(NpcAnimator, ACalmNpcWalksOnItsFlagAtTheWalksPace) {
    Animator& a = npcWith(npc::kCalmController);
    EXPECT_TRUE(plays(a, "Idle"));
    EXPECT_EQ(a.velocity().z, 0.0f);
    a.setBool(param::kWalk, true);
    settle(a);
    EXPECT_TRUE(plays(a, "Walk"));
    EXPECT_NEAR(a.velocity().z, 1.4f, 2e-3f);
    a.setBool(param::kWalk, false);
    settle(a);
    EXPECT_TRUE(plays(a, "Idle"));
    EXPECT_EQ(a.velocity().z, 0.0f);
}

// Forward is the move scaled by the controller's speeds: 0.5 walking, 1 running,
// 2.5 sprinting away; while aiming the NPC strafes.
TEST_F(NpcAnimator, TheSmartNpcMovesAtTheSpeedsItsInputAsksFor) {
    Animator& a = npcWith(npc::kSmartController);
    struct Case {
        bool strafe;
        float forward, strafeDir;
        const char* state;
        float vx, vz;
    };
    // The rows run on one animator without a reset, so each also tests the change from the row
    // before: the fifth goes from sprinting straight into strafing. The same forward value means a
    // different pace in each state, 4.0 for 1.0 when grounded but 2.5 when strafing.
    const Case cases[] = {{false, 0.0f, 0.0f, "Grounded", 0, 0},    {false, 0.5f, 0.0f, "Grounded", 0, 1.4f},
                          {false, 1.0f, 0.0f, "Grounded", 0, 4.0f}, {false, 2.5f, 0.0f, "Grounded", 0, 6.5f},
                          {true, 1.0f, 0.0f, "Strafe", 0, 2.5f},    {true, 0.0f, 1.0f, "Strafe", 2.0f, 0},
                          {true, -1.0f, 0.0f, "Strafe", 0, -2.0f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.state) + " " + std::to_string(k.forward) + " " + std::to_string(k.strafeDir));
        a.setBool(param::kStrafe, k.strafe);
        a.setFloat(param::kForward, k.forward);
        a.setFloat(param::kStrafeDir, k.strafeDir);
        settle(a);
        EXPECT_TRUE(plays(a, k.state));
        EXPECT_NEAR(a.velocity().x, k.vx, 2e-3f);
        EXPECT_NEAR(a.velocity().z, k.vz, 2e-3f);
    }
    // The last row left the strafe flag up, which is why the landing leads back to "Strafe" and
    // not to "Grounded".
    a.setBool(param::kOnGround, false);
    EXPECT_GT(framesUntil(a, "Airborne", 10), 0);
    a.setBool(param::kOnGround, true);
    EXPECT_GT(framesUntil(a, "Strafe", 30), 0) << "landing, then aiming again";
}

// A robot's melee request comes with "DoSmash": the smash wins and its clip
// calls Smash; without it the punch of the "Melee" number plays.
TEST_F(NpcAnimator, ARobotSmashesWhereOthersPunch) {
    struct Case {
        bool robot;
        const char* plays;
        int smashes;
    };
    for (const Case& k : {Case{true, "Smash", 1}, Case{false, "PunchRight1", 0}}) {
        SCOPED_TRACE(k.plays);
        Animator& a = npcWith(npc::kSmartController, k.plays);
        animcontent::EventProbe& probe = probeOf(a);
        a.setBool(param::kDoMelee, true);
        // Both cases ask for the same punch number, so the smash flag alone decides between them.
        a.setInt(param::kMelee, 3);
        a.setBool(param::kDoSmash, k.robot);
        ASSERT_GT(framesUntil(a, k.plays, 20), 0);
        // The requests are withdrawn once the attack has begun, so the 90 frames that follow hold
        // a single attack and the event count cannot grow by a repeat.
        a.setBool(param::kDoMelee, false);
        a.setBool(param::kDoSmash, false);
        a.setInt(param::kMelee, -2);
        frames(90);
        EXPECT_EQ(probe.count("Smash"), k.smashes);
        if (k.smashes) {
            // Full weight means that the event came after the blend into the smash had finished.
            EXPECT_NEAR(probe.heard[0].clipWeight, 1.0f, 1e-5f);
        }
        EXPECT_TRUE(plays(a, "Grounded"));
        world().destroyNow(a.gameObject());
    }
}

// A seated driver's "StartInCar" enters the machine of vehicle exits through
// its entry (where the forced-exit reset hears it begin) and plays the exit
// its flags name.
TEST_F(NpcAnimator, SeatedDriversLeaveThroughTheExitTheirFlagsName) {
    const engine::AnimatorController& c = controller(npc::kSmartController);
    ASSERT_EQ(c.layers[0].anyStateTransitions.size(), 1u);
    const engine::AnimatorTransition& start = c.layers[0].anyStateTransitions[0];
    // The transition stores indices into the layer's list of machines, so the name has to be
    // looked up through that list.
    ASSERT_EQ(start.enteredMachines.size(), 1u);
    EXPECT_EQ(c.layers[0].machines[static_cast<std::size_t>(start.enteredMachines[0])].fullPath,
              "Base Layer.VehicleExit");

    struct Case {
        bool forced, dead;
        int vehicleType;
        const char* exit;
        bool standsUp;
    };
    // The flags come before the vehicle type. With type 0 a raised flag turns GetOutCar into
    // ForcedOut or DeadInCar; with both flags down, type 0 gives the car exit and type 2 the bike
    // exit.
    const Case cases[] = {{true, false, 0, "ForcedOut", true},
                          {false, false, 0, "GetOutCar", true},
                          {false, false, 2, "GetOutBike", true},
                          {false, true, 0, "DeadInCar", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.exit);
        Animator& a = npcWith(npc::kSmartController, k.exit);
        a.setBool(param::kForceGet, k.forced);
        a.setBool(param::kDeadInCar, k.dead);
        a.setInt(param::kVehicleType, k.vehicleType);
        a.setTrigger(param::kStartInCar);
        EXPECT_EQ(framesUntil(a, k.exit, 5), 2) << "through the seat, at once";
        EXPECT_TRUE(a.currentStateInfo(0).isName(std::string("Base Layer.VehicleExit.") + k.exit));
        // Read while the exit is playing, since the current state's info describes another clip
        // once the NPC has left it.
        const float length = a.currentStateInfo(0).length;
        const int held = framesWhile(a, k.exit, 200);
        if (k.standsUp) {
            // The exit is held for 95% of its clip plus a blend of 0.15 s: a clip of 2 s would
            // give 1.9 + 0.15 = 2.05 s.
            EXPECT_NEAR(held * kStep, length * 0.95f + 0.15f, 0.05f)
                << "the exit plays out past 0.9, where the flag clears";
            EXPECT_TRUE(plays(a, "Grounded"));
        } else {
            // 200 is the limit passed to framesWhile, so equality means that the state did not end
            // within the time watched.
            EXPECT_EQ(held, 200) << "a dead driver stays seated";
        }
        world().destroyNow(a.gameObject());
    }
}

TEST_F(NpcAnimator, TheNpcShootsOnTheUpperBodyAtItsWeaponsPace) {
    Animator& a = npcWith(npc::kSmartController);
    const int arms = a.layerIndex(kUpperBodyLayer);
    // Index 0 is the base layer, so the arms must have a layer of their own for the legs to keep
    // strafing.
    ASSERT_GE(arms, 1);
    a.setInt(param::kRangedWeaponType, 1);
    a.setBool(param::kStrafe, true);
    ASSERT_GT(framesUntil(a, "Aim", 20, arms), 0);
    a.setFloat(param::kShootSpeed, 2.0f);
    a.setBool(param::kRangedWeaponShoot, true);
    ASSERT_GT(framesUntil(a, "Shoot", 10, arms), 0);
    // Moves past the start of the state so that both readings fall within steady shooting.
    frames(5);
    const float before = a.currentStateInfo(arms).normalizedTime;
    frames(25);
    // At speed 2 the state makes two passes a second, so its normalized time grows by twice the
    // seconds elapsed.
    EXPECT_NEAR(a.currentStateInfo(arms).normalizedTime - before, 25 * kStep * 2.0f, 1e-4f) << "a pass per shot";
    EXPECT_TRUE(plays(a, "Strafe"));
}
