/*
 * Steps animators through small JSON clips and checks which component methods the clips' events
 * call, in what order and how often. An event names its method as a string; the type registration
 * maps that string to a member function, and the receiving method appends a line to the shared
 * list g_calls. The fixture empties the list before a test starts, and tests that run several
 * cases empty it again for each case. Expected lists depend on simulated time: a frame without a
 * given length advances 0.02 s, so frames(5) covers 0.1 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/animation/testing/AnimationFixture.hpp"
#include "engine/scene/World.hpp"

namespace AnimEventsProbe {

// Lives outside the components, so the record outlasts an object that one of its own events
// destroys.
std::vector<std::string> g_calls;

// Receives animation events by registered method name.
class Receiver : public engine::Behaviour {
    ENGINE_TYPE(Receiver)
    std::string tag = "r";
    // The tag leads each entry, so two receivers on one object can be told apart, as in "r:Mark"
    // and "second:Mark".
    void Hit(int i) { g_calls.push_back(tag + ":Hit" + std::to_string(i)); }
    void Say(const std::string& s) { g_calls.push_back(tag + ":Say " + s); }
    void Mark() { g_calls.push_back(tag + ":Mark"); }
    void Vanish() {
        // Recorded before the destroy, because the component and its tag go with the object; no
        // member may be touched after destroyNow.
        g_calls.push_back(tag + ":Vanish");
        gameObject().world().destroyNow(gameObject());
    }
};

// Has one of the receiver's methods only.
class Marker : public engine::Behaviour {
    ENGINE_TYPE(Marker)
    void Mark() { g_calls.push_back("marker:Mark"); }
};

}  // namespace AnimEventsProbe

// These strings are what a clip's "method" field has to match. An event whose name no component of
// the object has registered ends in the "no receiver" error.
ENGINE_REGISTER_TYPE(AnimEventsProbe::Receiver, "AnimEventsProbe.Receiver", engine::Behaviour) {
    t.method("Hit", &AnimEventsProbe::Receiver::Hit)
        .method("Say", &AnimEventsProbe::Receiver::Say)
        .method("Mark", &AnimEventsProbe::Receiver::Mark)
        .method("Vanish", &AnimEventsProbe::Receiver::Vanish);
}
// Shares only the name Mark with Receiver, so one event can reach two types while Say passes this
// one by.
ENGINE_REGISTER_TYPE(AnimEventsProbe::Marker, "AnimEventsProbe.Marker", engine::Behaviour) {
    t.method("Mark", &AnimEventsProbe::Marker::Mark);
}

using namespace engine;
using AnimEventsProbe::g_calls;
using AnimEventsProbe::Receiver;

namespace {

class AnimEvents : public testkit::AnimationTest {
protected:
    AnimEvents() { g_calls.clear(); }

    // Puts a Receiver on the object before its first update, so that even an event at time 0 finds
    // someone to call. The receiver keeps the default tag "r".
    Animator& withReceiver(AnimatorController& c) {
        Animator& a = animated(c);
        a.gameObject().addComponent<Receiver>();
        return a;
    }
};

// One looping second with three hits.
const char* const kHits = R"({"clips": [{"name": "Punches", "length": 1, "loop": true, "events": [
    {"time": 0, "method": "Hit", "int": 0}, {"time": 0.25, "method": "Hit", "int": 1},
    {"time": 0.5, "method": "Hit", "int": 2}]}],
  "layers": [{"name": "Base", "stateMachine": {"states": [{"name": "Punch", "clip": "Punches"}]}}]})";

}  // namespace

TEST_F(AnimEvents, EachEventFiresOncePerPassWhateverTheStepLength) {
    AnimatorController& c = controller(kHits);
    struct Case {
        float dt;
        int frames;
        float speed;
        int expected;  // hits in [0, dt * frames * speed]
    };
    const Case cases[] = {
        {0.03f, 60, 1.0f, 6},    // 1.8 s in small steps: 0, 0.25, 0.5, 1, 1.25, 1.5
        {0.3f, 6, 1.0f, 6},      // the same in long frames
        {0.02f, 1, 90.0f, 6},    // the same in one update
        {0.02f, 1, 455.0f, 28},  // nine cycles and a bit in one update
        {0.02f, 50, 0.0f, 0},    // held still: not even the event at the start
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("dt " + std::to_string(k.dt) + " speed " + std::to_string(k.speed));
        g_calls.clear();
        Animator& a = withReceiver(c);
        a.setSpeed(k.speed);
        frames(k.frames, k.dt);
        EXPECT_EQ(static_cast<int>(g_calls.size()), k.expected);
        // The old animator has to go before the next case; later frames would step it too and add
        // its hits to the new count.
        world().destroyNow(a.gameObject());
    }
    // In playback order within one long update.
    g_calls.clear();
    Animator& a = withReceiver(c);
    // 0.02 s at speed 90 covers 1.8 s, so the clip wraps inside the update and the Hit0 at 1.0 has
    // to follow the Hit2 at 0.5.
    a.setSpeed(90.0f);
    frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:Hit0", "r:Hit1", "r:Hit2", "r:Hit0", "r:Hit1", "r:Hit2"}));
}

// The second event sits exactly on the clip's end. It must still fire, and only once, although the
// state's time runs on.
TEST_F(AnimEvents, AClipThatDoesNotLoopFiresItsEventsOnceIncludingItsEnd) {
    Animator& a = withReceiver(controller(R"({"clips": [{"name": "Once", "length": 0.5, "events": [
        {"time": 0.1, "method": "Hit", "int": 1}, {"time": 0.5, "method": "Hit", "int": 2}]}],
      "layers": [{"name": "Base", "stateMachine": {"states": [{"name": "S", "clip": "Once"}]}}]})"));
    // 0.4 s passes the event at 0.1 but does not reach the one at 0.5.
    frames(4, 0.1f);
    EXPECT_EQ(g_calls, std::vector<std::string>{"r:Hit1"});
    // 2.4 s in all over a clip of 0.5 s gives a normalized time of about 4.8, hence the bound of 4
    // below.
    frames(20, 0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:Hit1", "r:Hit2"}));
    EXPECT_GT(a.currentStateInfo(0).normalizedTime, 4.0f) << "time goes on past the end";
}

// Delivery goes event by event, and within one event through the components in the order they were
// added.
TEST_F(AnimEvents, EveryComponentWithTheMethodReceivesItWithItsArgument) {
    Animator& a = withReceiver(controller(R"({"clips": [{"name": "C", "length": 1, "events": [
        {"time": 0.05, "method": "Mark"}, {"time": 0.1, "method": "Say", "string": "hello"}]}],
      "layers": [{"name": "Base", "stateMachine": {"states": [{"name": "S", "clip": "C"}]}}]})"));
    // Marker has no Say. That is no error as long as another component takes the event.
    a.gameObject().addComponent<AnimEventsProbe::Marker>();
    a.gameObject().addComponent<Receiver>().tag = "second";
    frames(6);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"r:Mark", "marker:Mark", "second:Mark", "r:Say hello", "second:Say hello"}));
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

// With no Receiver added, nothing on the object has a method Smash. The event comes at 0.05 and
// again at 0.15, and the error is not held back the second time.
TEST_F(AnimEvents, AnEventNobodyReceivesIsLoggedEachTimeItFires) {
    animated(controller(
        R"({"clips": [{"name": "C", "length": 0.1, "loop": true, "events": [{"time": 0.05, "method": "Smash"}]}],
      "layers": [{"name": "Base", "stateMachine": {"states": [{"name": "S", "clip": "C"}]}}]})"));
    frames(10);  // 0.2 s: two passes
    const std::vector<std::string> errors = log.texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "AnimationEvent 'Smash' has no receiver! Are you missing a component?");
}

// A string sent to a method that takes an int stops that one call; the event at 0.02 still goes
// out. An event without any argument is a different case: Hit is called with 0.
TEST_F(AnimEvents, AnArgumentOfTheWrongKindIsRefusedWithAnError) {
    withReceiver(controller(R"({"clips": [{"name": "C", "length": 1, "events": [
        {"time": 0.01, "method": "Hit", "string": "one"}, {"time": 0.02, "method": "Hit"}]}],
      "layers": [{"name": "Base", "stateMachine": {"states": [{"name": "S", "clip": "C"}]}}]})"));
    frames(2);
    EXPECT_EQ(g_calls, std::vector<std::string>{"r:Hit0"}) << "a missing argument reads as zero";
    EXPECT_TRUE(log.has(LogLevel::Error,
                        "AnimationEvent 'Hit': AnimEventsProbe.Receiver.Hit takes an int argument, which the event "
                        "does not carry"));
}

// Clips fire by their mean weight over the update: a blend child or a layer
// at weight 0 stays silent, while a state fading out still finishes its last
// stretch and one fading in starts with its first.
TEST_F(AnimEvents, ClipsAtWeightZeroDoNotFire) {
    // Blend mixes P and Q on the base layer, while Top plays alone on the upper one. Hits 1, 2 and
    // 3 tell which clip fired. Each clip lasts 0.1 s and has one event at its middle, so a clip
    // with weight gives exactly one hit per case.
    AnimatorController& c = controller(R"({"parameters": [{"name": "Blend", "type": "float"}],
      "clips": [{"name": "P", "length": 0.1, "loop": true, "events": [{"time": 0.05, "method": "Hit", "int": 1}]},
                {"name": "Q", "length": 0.1, "loop": true, "events": [{"time": 0.05, "method": "Hit", "int": 2}]},
                {"name": "Top", "length": 0.1, "loop": true, "events": [{"time": 0.05, "method": "Hit", "int": 3}]}],
      "layers": [{"name": "Base", "stateMachine": {"states": [{"name": "Mix", "blendTree": {"type": "1D",
                   "parameter": "Blend", "children": [{"clip": "P", "threshold": 0}, {"clip": "Q", "threshold": 1}]}}]}},
                 {"name": "Upper", "weight": 0, "stateMachine": {"states": [{"name": "T", "clip": "Top"}]}}]})");
    struct Case {
        float blend, upperWeight;
        std::vector<std::string> expected;  // in 0.1 s
    };
    // Blend 0.5 lies midway between the thresholds 0 and 1, so both children have weight and both
    // fire. Hits of the base layer come before those of the upper one.
    const Case cases[] = {
        {0.0f, 0.0f, {"r:Hit1"}},
        {1.0f, 0.0f, {"r:Hit2"}},
        {0.5f, 0.0f, {"r:Hit1", "r:Hit2"}},
        {0.0f, 0.5f, {"r:Hit1", "r:Hit3"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.blend) + " " + std::to_string(k.upperWeight));
        g_calls.clear();
        Animator& a = withReceiver(c);
        a.setFloat("Blend", k.blend);
        a.setLayerWeight(1, k.upperWeight);
        frames(5);
        EXPECT_EQ(g_calls, k.expected);
        world().destroyNow(a.gameObject());
    }
}

TEST_F(AnimEvents, BothSidesOfATransitionFireWhileTheyHaveWeight) {
    Animator& a = withReceiver(controller(R"({"clips": [
        {"name": "ClipA", "length": 1, "loop": true, "events": [{"time": 0.05, "method": "Hit", "int": 1}]},
        {"name": "ClipB", "length": 1, "loop": true, "events": [{"time": 0, "method": "Hit", "int": 2}]}],
      "layers": [{"name": "Base", "stateMachine": {"states": [
        {"name": "A", "clip": "ClipA", "transitions": [{"to": "B", "hasExitTime": true, "exitTime": 0.85, "duration": 0.2}]},
        {"name": "B", "clip": "ClipB"}]}}]})"));
    std::vector<std::pair<int, std::string>> seen;
    // Emptying the list before each frame lets every call be paired with the frame it came in.
    for (int f = 1; f <= 14; ++f) {
        g_calls.clear();
        frame(0.1f);
        for (const std::string& call : g_calls) seen.emplace_back(f, call);
    }
    // Frame 9 passes the exit time; frame 10 fades B in from its start;
    // frame 11 ends the fade while A passes its event again at 1.05.
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{1, "r:Hit1"}, {10, "r:Hit2"}, {11, "r:Hit1"}}));
    EXPECT_TRUE(a.currentStateInfo(0).isName("B"));
}

// Both events stand at 0.01 and fire in their listed order, so Vanish runs while Mark is still
// due. Mark must not be called once its object is gone.
TEST_F(AnimEvents, AnEventThatDestroysTheAnimatorEndsTheUpdateSafely) {
    Animator& a = withReceiver(controller(R"({"clips": [{"name": "C", "length": 1, "events": [
        {"time": 0.01, "method": "Vanish"}, {"time": 0.01, "method": "Mark"}]}],
      "layers": [{"name": "Base", "stateMachine": {"states": [{"name": "S", "clip": "C"}]}}]})"));
    // The handle can be asked whether the animator still exists; the plain reference must not be
    // used after the next frame.
    const Ref<Animator> handle(a);
    frame();
    EXPECT_FALSE(handle.alive());
    EXPECT_EQ(g_calls, std::vector<std::string>{"r:Vanish"});
    frames(3);
    EXPECT_EQ(engine.module<AnimationSystem>()->animatorCount(), 0u);
}
