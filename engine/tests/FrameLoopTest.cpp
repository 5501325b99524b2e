/*
 * Drives the engine one frame at a time and checks the order of its phases, the number of fixed
 * physics steps, the clocks, the floating-point mode and the application events. Behaviours,
 * routines and callbacks append their names to one shared list, which therefore shows the order
 * between them. Time advances by the delta handed to each frame, 0.02 s unless a test gives
 * another, so the expected values can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Preferences.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/tween/Tweens.hpp"

using namespace engine;

namespace {

// Shared by all tests in the program. The `FrameLoop` constructor empties it, and a test that runs
// a frame before measuring has to empty it again.
std::vector<std::string> g_order;

class Probe : public Behaviour {
    ENGINE_TYPE(Probe)
    int physicsSteps = 0;
    // No real delta or time is negative, so -1 left in these fields means that no physics step
    // ran.
    float physicsDelta = -1.0f;
    float physicsNow = -1.0f;
    void onPhysicsStep() override {
        ++physicsSteps;
        // The clock must be read inside the step: there it reports fixed time, and after the frame
        // it reports frame time again.
        physicsDelta = Engine::current().time().delta();
        physicsNow = Engine::current().time().now();
        g_order.push_back("physics");
    }
    void onUpdate() override { g_order.push_back("update"); }
    void onPostUpdate() override { g_order.push_back("late"); }
    void onDevGui() override { g_order.push_back("gui"); }
    void Called() { g_order.push_back("delayed"); }
};

// `callLater` names its target by a string, and this registration ties "Called" to the member
// function.
ENGINE_REGISTER_TYPE(Probe, "Tests.FrameLoopProbe", engine::Behaviour) { t.method("Called", &Probe::Called); }

// The loop has no end but suspends at each wait, so it adds one "routine" and one "endOfFrame" per
// frame.
Routine recordEachPhase() {
    for (;;) {
        co_await NextFrame{};
        g_order.push_back("routine");
        co_await WaitEndOfFrame{};
        g_order.push_back("endOfFrame");
    }
}

Routine afterPhysics() {
    for (;;) {
        co_await WaitPhysicsStep{};
        g_order.push_back("afterPhysics");
    }
}

// Multiplies two tiny floats in each phase of the frame, and checks that
// the smallest denormal still compares as more than zero.
class TinyProducts : public Behaviour {
    ENGINE_TYPE(TinyProducts)
public:
    // The product is 1e-40, below the smallest normal float of about 1.18e-38. `volatile` forces
    // the multiplication to happen at run time, where the processor's mode applies, and not while
    // compiling.
    volatile float a = 1e-30f, b = 1e-10f;
    // Starting at -1 separates a product flushed to zero from a phase that never ran.
    float inPhysicsStep = -1.0f, inUpdate = -1.0f;
    bool epsilonAboveZero = false;
    void onPhysicsStep() override { inPhysicsStep = a * b; }
    void onUpdate() override {
        inUpdate = a * b;
        // Also `volatile`, so the comparison is made at run time. It would be false if the mode
        // read denormal operands as zero.
        volatile float zero = 0.0f;
        epsilonAboveZero = zero < kSmallestFloat;
    }
};

ENGINE_REGISTER_TYPE(TinyProducts, "Tests.FrameLoopTinyProducts", engine::Behaviour) {}

class FrameLoop : public testkit::EngineTest {
protected:
    FrameLoop() : EngineTest({"FrameLoopScene"}) { g_order.clear(); }
};

}  // namespace

TEST_F(FrameLoop, PhasesRunInTheFrameOrder) {
    Probe& p = object("P").addComponent<Probe>();
    // Gets the start-up work out of the way; what it records is cleared before the measured frame.
    frame();  // start-up frame
    p.startRoutine(recordEachPhase());
    p.startRoutine(afterPhysics());
    // A delay of zero does not call at once: the call waits for its place in the next frame, after
    // the updates.
    p.callLater("Called", 0.0f);
    float tweened = 0.0f;
    engine.tweens().delay(0.0f, [&] { g_order.push_back("tween"); });
    g_order.clear();
    frame();
    (void)tweened;
    // Each name appears once because the default delta of 0.02 s equals one fixed step. A longer
    // delta would repeat the two physics entries.
    EXPECT_EQ(g_order, (std::vector<std::string>{"physics", "afterPhysics", "update", "delayed", "routine", "tween",
                                                 "late", "gui", "endOfFrame"}));
}

// The two lists are read by the same index and must have equal length.
struct StepCase {
    std::vector<float> deltas;
    std::vector<int> stepsPerFrame;
};

class PhysicsStepCount : public FrameLoop, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PhysicsStepCount, FollowsTheAccumulatedTime) {
    Probe& p = object("P").addComponent<Probe>();
    const StepCase& c = GetParam();
    for (std::size_t i = 0; i < c.deltas.size(); ++i) {
        // The counter runs on across frames, so the steps of one frame are a difference.
        const int before = p.physicsSteps;
        frame(c.deltas[i]);
        EXPECT_EQ(p.physicsSteps - before, c.stepsPerFrame[i]) << "frame " << i;
    }
}

// Unused time is carried over. With 0.03, 0.03 and 0.05: one step leaves 0.01, then 0.04 gives two
// steps and leaves nothing, then 0.05 gives two and leaves 0.01. In the clamped case 1/3 s gives
// 16 steps and leaves about 0.013, so the next 0.02 makes one more.
INSTANTIATE_TEST_SUITE_P(Deltas, PhysicsStepCount,
                         ::testing::Values(
                             // One fixed step per frame at a 0.02 s delta.
                             StepCase{{0.02f, 0.02f, 0.02f}, {1, 1, 1}},
                             // Half steps: every second frame.
                             StepCase{{0.01f, 0.01f, 0.01f, 0.01f}, {0, 1, 0, 1}},
                             // Uneven deltas carry the remainder.
                             StepCase{{0.03f, 0.03f, 0.05f}, {1, 2, 2}},
                             // A long frame is clamped to the maximum delta (1/3 s = 16.67 steps, at most 17).
                             StepCase{{5.0f, 0.02f}, {16, 1}},
                             // No time, no steps.
                             StepCase{{0.0f, 0.0f}, {0, 0}}));

TEST_F(FrameLoop, PhysicsStepReadsTheFixedStepAsDelta) {
    Probe& p = object("P").addComponent<Probe>();
    // Holds two steps, ending at 0.02 and 0.04. The remaining 0.01 is why fixed time stays behind
    // the frame's 0.05.
    frame(0.05f);
    EXPECT_FLOAT_EQ(p.physicsDelta, 0.02f);
    EXPECT_FLOAT_EQ(p.physicsNow, 0.04f) << "fixed time of the second step";
    EXPECT_FLOAT_EQ(time().delta(), 0.05f);
    EXPECT_FLOAT_EQ(time().now(), 0.05f);
}

// A product below the normal range is flushed to zero within a frame, where
// it would cost tens of cycles to carry on with; the caller's own mode is back
// after it, and denormal operands keep their value (the smallest one is still
// more than zero).
TEST_F(FrameLoop, AFrameFlushesDenormalResultsToZeroAndRestoresTheMode) {
    TinyProducts& p = object("P").addComponent<TinyProducts>();
    frame(0.02f);
    EXPECT_EQ(p.inPhysicsStep, 0.0f);
    EXPECT_EQ(p.inUpdate, 0.0f);
    EXPECT_TRUE(p.epsilonAboveZero);
    // The same multiplication outside a frame gives about 1e-40 again, which shows that the
    // caller's mode was put back.
    const float outside = p.a * p.b;
    EXPECT_GT(outside, 0.0f) << "outside a frame the product stays a denormal";
    EXPECT_LT(outside, 1.2e-38f);
}

TEST_F(FrameLoop, TimeScaleZeroStopsScaledTimeButNotTheFrame) {
    Probe& p = object("P").addComponent<Probe>();
    // This frame, still at normal scale, accounts for the single physics step expected below.
    frame();
    time().setScale(0.0f);
    g_order.clear();
    const float before = time().now();
    frames(3);
    EXPECT_EQ(p.physicsSteps, 1) << "no physics steps while paused";
    EXPECT_FLOAT_EQ(time().now(), before);
    EXPECT_FLOAT_EQ(time().delta(), 0.0f);
    EXPECT_FLOAT_EQ(time().unscaledDelta(), 0.02f);
    EXPECT_EQ(std::count(g_order.begin(), g_order.end(), "update"), 3) << "updates go on";
    // Four frames of 0.02 s make 0.08 s of unscaled time; the bound sits a little lower to allow
    // for rounding.
    EXPECT_GT(time().unscaledNow(), 0.07f);
    EXPECT_EQ(time().frame(), 4u);
}

TEST_F(FrameLoop, SceneClockRestartsOnASingleLoad) {
    static const bool registered = SceneBuilders::add("FrameLoopScene", [](Scene&) {});
    (void)registered;
    frames(5);
    // The load takes effect within the next frame, so the scene clock reads zero after that frame
    // and 0.02 after the one that follows, while the total time runs on: six frames make 0.12 s.
    engine.scenes().load("FrameLoopScene");
    frame();
    EXPECT_FLOAT_EQ(time().sinceSceneLoad(), 0.0f);
    EXPECT_GT(time().now(), 0.1f);
    frame();
    EXPECT_FLOAT_EQ(time().sinceSceneLoad(), 0.02f);
}

TEST_F(FrameLoop, BadTimeSettingsAreRefusedWithALog) {
    // A refused value leaves the old one in place and logs one error. Zero is a valid scale, used
    // above for pausing, but not a valid fixed step, since steps of no length would never use up
    // the time.
    time().setScale(-1.0f);
    time().setFixedStep(0.0f);
    EXPECT_FLOAT_EQ(time().scale(), 1.0f);
    EXPECT_FLOAT_EQ(time().fixedStep(), 0.02f);
    EXPECT_EQ(log.count(LogLevel::Error), 2u);
}

namespace {
class AppListener : public Behaviour {
public:
    std::vector<std::string> seen;
    void onAppPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void onAppFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
    void onAppQuit() override { seen.push_back("quit"); }
};
}  // namespace

TEST_F(FrameLoop, AppEventsReachBehavioursThenEngineListeners) {
    AppListener& l = object("L").addComponent<AppListener>();
    std::vector<std::string> events;
    engine.appEvents.paused.add([&events](bool p) { events.push_back(p ? "pause" : "resume"); });
    engine.appEvents.quitting.add([&events] { events.push_back("quit"); });
    // A resume may come before any pause.
    engine.pause(false);
    engine.focus(false);
    // Leaves an unsaved change behind, so that quitting has something to save.
    engine.prefs().setInt("k", 1);
    engine.quit();
    EXPECT_EQ(l.seen, (std::vector<std::string>{"resume", "blur", "quit"}));
    // No listener was added for focus, so this list lacks the "blur" that the behaviour received.
    EXPECT_EQ(events, (std::vector<std::string>{"resume", "quit"}));
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_FALSE(engine.prefs().hasUnsavedChanges()) << "quitting saves the preferences";
}
