/*
 * Plays small controllers frame by frame and checks which behaviour callbacks run, in what order
 * and at what point of the state. The JSON names the behaviours by the strings they are registered
 * under, and each animator gets its own instances. The recorders write to one shared list,
 * g_heard, which the fixture empties before each test and the tests compare with the expected
 * sequence. Other behaviours count shots or throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/StateMachineBehaviour.hpp"
#include "engine/animation/testing/AnimationFixture.hpp"

using namespace engine;

namespace {

// One list for all recorder instances, so that calls from a state's behaviour and from its
// machine's behaviour keep their relative order.
std::vector<std::string> g_heard;

// Records every callback as "<tag>.<callback>:<state>@<normalised time>".
class Recorder : public StateMachineBehaviour {
public:
    // Virtual so that a subclass can mark its entries while sharing the callbacks below.
    virtual const char* tag() const { return "state"; }
    // Tries the known names in turn. A state missing from this list is recorded as "?", as happens
    // with S in the exception test, so a new state whose name matters must be added.
    static std::string stateName(const AnimatorStateInfo& s) {
        for (const char* n : {"Idle", "Shoot", "Reload", "Fly", "Glide"})
            if (s.isName(n)) return n;
        return "?";
    }
    void note(const char* what, const AnimatorStateInfo& s, int layer) {
        (void)layer;
        char time[16];
        // Two decimals hide float rounding, which lets the tests compare whole strings.
        std::snprintf(time, sizeof time, "%.2f", s.normalizedTime);
        g_heard.push_back(std::string(tag()) + "." + what + ":" + stateName(s) + "@" + time);
    }
    void onStateEnter(Animator&, const AnimatorStateInfo& s, int layer) override { note("enter", s, layer); }
    void onStateUpdate(Animator&, const AnimatorStateInfo& s, int layer) override { note("update", s, layer); }
    void onStateExit(Animator&, const AnimatorStateInfo& s, int layer) override { note("exit", s, layer); }
    void onStateMachineEnter(Animator&, const AnimatorStateInfo& s, int layer) override { note("machine", s, layer); }
};

class MachineRecorder : public Recorder {
public:
    const char* tag() const override { return "air"; }
};

// Sets its state's speed on entering and fires once per pass through it.
class Shooter : public StateMachineBehaviour {
public:
    int shots = 0;
    // -1 matches no pass, so the first update fires even in pass 0. Entering resets it, and a
    // re-entered state fires again.
    int cycle = -1;
    void onStateEnter(Animator& a, const AnimatorStateInfo&, int) override {
        a.setFloat("ShootSpeed", 2.0f);
        cycle = -1;
    }
    void onStateUpdate(Animator&, const AnimatorStateInfo& s, int) override {
        // Truncation gives the number of completed passes: 0.96 is pass 0 and 1.02 is pass 1.
        const int now = static_cast<int>(s.normalizedTime);
        if (now == cycle) return;
        cycle = now;
        ++shots;
    }
};

class Thrower : public StateMachineBehaviour {
public:
    void onStateUpdate(Animator&, const AnimatorStateInfo&, int) override { throw std::runtime_error("boom"); }
};

ENGINE_STATE_MACHINE_BEHAVIOUR(Recorder, "BehaviourTest.Recorder");
ENGINE_STATE_MACHINE_BEHAVIOUR(MachineRecorder, "BehaviourTest.MachineRecorder");
ENGINE_STATE_MACHINE_BEHAVIOUR(Shooter, "BehaviourTest.Shooter");
ENGINE_STATE_MACHINE_BEHAVIOUR(Thrower, "BehaviourTest.Thrower");

// g_heard outlives a test, so entries from the previous one would otherwise spoil the comparison.
class AnimBehaviours : public testkit::AnimationTest {
protected:
    AnimBehaviours() { g_heard.clear(); }
};

// Shoot runs at speed 2, so a 0.1 s frame moves it by 0.2. The exit times lie between sampled
// times, 0.5 between 0.4 and 0.6 and 0.15 between 0.1 and 0.2, so rounding does not decide the
// frame. Air names no default state and is entered at its first, Fly.
const char* const kFlow = R"({"parameters": [{"name": "Fire", "type": "trigger"}, {"name": "Jump", "type": "trigger"},
                                            {"name": "ShootSpeed", "type": "float", "default": 2}],
  "clips": [{"name": "C", "length": 1, "loop": true}],
  "layers": [{"name": "Base", "stateMachine": {"states": [
    {"name": "Idle", "clip": "C", "behaviours": ["BehaviourTest.Recorder"], "transitions": [
      {"to": "Shoot", "duration": 0.2, "conditions": [{"parameter": "Fire", "mode": "If"}]},
      {"to": "Air", "duration": 0, "conditions": [{"parameter": "Jump", "mode": "If"}]}]},
    {"name": "Shoot", "clip": "C", "speedParameter": "ShootSpeed", "behaviours": ["BehaviourTest.Recorder"],
     "transitions": [{"to": "Idle", "duration": 0, "hasExitTime": true, "exitTime": 0.5}]}],
    "stateMachines": [{"name": "Air", "behaviours": ["BehaviourTest.MachineRecorder"],
      "states": [{"name": "Fly", "clip": "C", "behaviours": ["BehaviourTest.Recorder"],
                  "transitions": [{"to": "Glide", "duration": 0, "hasExitTime": true, "exitTime": 0.15}]},
                 {"name": "Glide", "clip": "C"}]}]}}]})";

}  // namespace

TEST_F(AnimBehaviours, EnterUpdateAndExitComeInOrderAroundEachTransition) {
    Animator& a = animated(controller(kFlow));
    // The first frame reports the entry at 0.00 without an update, but still plays 0.1 s. That is
    // why the next update reads 0.20.
    frame(0.1f);
    a.setTrigger("Fire");
    frames(4, 0.1f);
    EXPECT_EQ(g_heard, (std::vector<std::string>{
                           "state.enter:Idle@0.00",   // frame 1: the layer starts
                           "state.update:Idle@0.20",  // frame 2: the fade to Shoot begins after this
                           "state.enter:Shoot@0.00",
                           "state.update:Idle@0.30",   // frame 3: both play
                           "state.update:Shoot@0.20",  //   (Shoot runs at twice the speed)
                           "state.update:Shoot@0.40",  // frame 4: the fade ends
                           "state.exit:Idle@0.40",
                           "state.update:Shoot@0.60",  // frame 5: passes exit time 0.5; no duration:
                           "state.enter:Idle@0.00",    //   the destination enters, then the source exits
                           "state.exit:Shoot@0.60",
                       }));
}

TEST_F(AnimBehaviours, AMachinesBehaviourHearsItsEntryAndEveryStateInside) {
    Animator& a = animated(controller(kFlow));
    frame(0.1f);
    // Drops the entry into Idle, so the expected list starts with the frame that sees the trigger.
    g_heard.clear();
    a.setTrigger("Jump");
    frames(3, 0.1f);
    // Glide has no behaviour of its own, so its entry is heard through Air's alone.
    EXPECT_EQ(g_heard, (std::vector<std::string>{
                           "state.update:Idle@0.20",
                           "air.machine:Fly@0.00",  // the machine first, then its state's own
                           "air.enter:Fly@0.00",
                           "state.enter:Fly@0.00",
                           "state.exit:Idle@0.20",
                           "air.update:Fly@0.10",
                           "state.update:Fly@0.10",
                           "air.update:Fly@0.20",
                           "state.update:Fly@0.20",
                           "air.enter:Glide@0.00",  // Fly to Glide stays inside: no new machine entry
                           "air.exit:Fly@0.20",
                           "state.exit:Fly@0.20",
                       }));
}

TEST_F(AnimBehaviours, EachAnimatorHasItsOwnInstancesThatCanDriveParameters) {
    AnimatorController& c = controller(R"({"parameters": [{"name": "ShootSpeed", "type": "float", "default": 1}],
      "clips": [{"name": "Burst", "length": 1, "loop": true}],
      "layers": [{"name": "Base", "stateMachine": {"states": [
        {"name": "Shoot", "clip": "Burst", "speedParameter": "ShootSpeed", "behaviours": ["BehaviourTest.Shooter"]}]}}]})");
    Animator& one = animated(c, "One");
    Animator& two = animated(c, "Two");
    ASSERT_NE(one.behaviour<Shooter>(), nullptr);
    EXPECT_NE(one.behaviour<Shooter>(), two.behaviour<Shooter>());
    // Speed 0 stops the clock of this animator but not its updates, so its behaviour still fires
    // once, in pass 0.
    two.setSpeed(0.0f);
    frames(30, 0.03f);  // 0.9 s at twice the speed the behaviour set on entering
    EXPECT_EQ(one.getFloat("ShootSpeed"), 2.0f);
    // 30 frames of 0.03 s at speed 2 make 1.8, so the value set on entering already counts in the
    // first frame; at the default speed 1 that frame would leave 1.77. The time keeps counting
    // past 1 in a looping clip.
    EXPECT_NEAR(one.currentStateInfo(0).normalizedTime, 1.8f, 1e-4f);
    EXPECT_EQ(one.behaviour<Shooter>()->shots, 2) << "one shot per pass";
    EXPECT_EQ(two.behaviour<Shooter>()->shots, 1) << "held still in its first pass";
}

TEST_F(AnimBehaviours, AnExceptionInABehaviourIsLoggedAndPlaybackGoesOn) {
    Animator& a = animated(controller(R"({"clips": [{"name": "C", "length": 1, "loop": true}],
      "layers": [{"name": "Base", "stateMachine": {"states": [
        {"name": "S", "clip": "C", "behaviours": ["BehaviourTest.Thrower", "BehaviourTest.Recorder"]}]}}]})"));
    frames(3);
    // Frame 1 enters the state and frames 2 and 3 update it, so Thrower throws twice. Recorder,
    // listed after it, hears the entry and both updates.
    EXPECT_EQ(log.count(LogLevel::Exception), 2u);
    EXPECT_TRUE(log.has(LogLevel::Exception, "boom"));
    EXPECT_EQ(g_heard.size(), 3u) << "the next behaviour is still called";
    // Three default frames of 0.02 s: the exceptions cost no playing time.
    EXPECT_NEAR(a.currentStateInfo(0).normalizedTime, 0.06f, 1e-5f);
}
