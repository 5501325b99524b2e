/*
 * Runs the delayed and repeating routines on an engine whose frames are stepped by hand, and
 * checks when their callbacks fire. A test starts a routine on a Runner, advances frames of a
 * chosen length and compares the calls with the engine's time or frame count. The part of a
 * routine before its first wait runs inside startRoutine, which is why some calls are expected
 * before any frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/routine/RoutineScheduler.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/time/DelayCallMaster.hpp"

using KX_Library::Common::DelayCallMaster;

namespace {

// A behaviour the routines run on; records its late updates to place
// end-of-frame calls in the frame.
class Runner : public engine::Behaviour {
public:
    // Null turns the recording off; the list belongs to the test and must outlive the frames that
    // write to it.
    std::vector<std::string>* events = nullptr;
    void onPostUpdate() override {
        if (events) events->push_back("late");
    }
};

class DelayCalls : public engine::testkit::EngineTest {
protected:
    Runner& runner() {
        if (!runner_) runner_ = &object("Runner").addComponent<Runner>();
        return *runner_;
    }
    // Whole quarters of a second add up exactly in 32-bit floats.
    void quarterSeconds(int n) { frames(n, 0.25f); }

    Runner* runner_ = nullptr;
};

struct Call {
    int index;
    float at;
    bool operator==(const Call&) const = default;
};

}  // namespace

TEST_F(DelayCalls, CountedRepeatCallsAtOnceThenEveryIntervalAndEndsOneIntervalAfterTheLast) {
    std::vector<Call> calls;
    engine::RoutineHandle h = runner().startRoutine(DelayCallMaster::RepeatCall(1.0f, 3, [&](int i) {
        calls.push_back({i, time().now()});
    }));
    EXPECT_EQ(calls, (std::vector<Call>{{0, 0.0f}})) << "the first call is made inside startRoutine";
    // Eight quarters are 2 s, which brings the calls due at t = 1 and t = 2.
    quarterSeconds(8);
    EXPECT_EQ(calls, (std::vector<Call>{{0, 0.0f}, {1, 1.0f}, {2, 2.0f}}));
    quarterSeconds(3);
    EXPECT_TRUE(h.isRunning()) << "it waits one more interval after the last call";
    quarterSeconds(1);
    EXPECT_FALSE(h.isRunning()) << "it ends at t = 3";
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(DelayCalls, CountedRepeatWithNoCallsEndsInItsFirstStep) {
    // Zero and a negative count both end the routine before any wait, so the handle is already
    // finished when startRoutine returns.
    for (int callTimes : {0, -2}) {
        int calls = 0;
        engine::RoutineHandle h =
            runner().startRoutine(DelayCallMaster::RepeatCall(1.0f, callTimes, [&](int) { ++calls; }));
        EXPECT_FALSE(h.isRunning()) << callTimes;
        EXPECT_EQ(calls, 0) << callTimes;
    }
}

TEST_F(DelayCalls, EndlessRepeatsPassTheCountAndKeepGoing) {
    std::vector<int> counted;
    int plain = 0;
    runner().startRoutine(DelayCallMaster::RepeatCall(0.5f, [&](int i) { counted.push_back(i); }));
    runner().startRoutine(DelayCallMaster::RepeatCall(0.5f, [&] { ++plain; }));
    quarterSeconds(20);  // 5 s: calls at 0, 0.5, ..., 5
    EXPECT_EQ(counted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(plain, 11);
}

TEST_F(DelayCalls, AnEmptyCallbackStillWaitsAndCounts) {
    engine::RoutineHandle h = runner().startRoutine(DelayCallMaster::RepeatCall(1.0f, 2, std::function<void(int)>{}));
    // Two skipped calls with 1 s each need eight quarters; after seven the second interval is
    // still open.
    quarterSeconds(7);
    EXPECT_TRUE(h.isRunning());
    quarterSeconds(1);
    EXPECT_FALSE(h.isRunning()) << "two skipped calls, two intervals";
    engine::RoutineHandle w = runner().startRoutine(DelayCallMaster::WaitAndDoIE(0.5f, {}));
    quarterSeconds(1);
    EXPECT_TRUE(w.isRunning());
    quarterSeconds(1);
    EXPECT_FALSE(w.isRunning());
}

TEST_F(DelayCalls, ScaledWaitsHoldAtTimeScaleZeroAndRealTimeWaitsDoNot) {
    struct Case {
        bool unscaled;
        bool expectDone;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        bool done = false;
        runner().startRoutine(DelayCallMaster::WaitAndDoIE(
            1.0f, [&] { done = true; }, c.unscaled));
        time().setScale(0.0f);
        // Two seconds of frames outlast the one-second wait in the unscaled case alone. With the
        // scale back at 1, the next 1.25 s are enough for the scaled one.
        quarterSeconds(8);
        EXPECT_EQ(done, c.expectDone) << "unscaled " << c.unscaled;
        time().setScale(1.0f);
        quarterSeconds(5);
        EXPECT_TRUE(done) << "unscaled " << c.unscaled;
    }
}

TEST_F(DelayCalls, AZeroWaitStillDefersTheCallToALaterFrame) {
    bool done = false;
    runner().startRoutine(DelayCallMaster::WaitAndDoIE(0.0f, [&] { done = true; }));
    EXPECT_FALSE(done) << "never inside the call that started it";
    frame();
    EXPECT_TRUE(done);
}

TEST_F(DelayCalls, FrameWaitsCountFramesAndZeroCallsAtOnce) {
    struct Case {
        int frame;
        std::uint64_t framesLater;
    };
    // A count of zero or less calls back inside startRoutine, in the same frame; a count of 3 is
    // met three frames later, within the five that are run.
    for (Case c : {Case{-1, 0}, Case{0, 0}, Case{1, 1}, Case{3, 3}}) {
        const std::uint64_t startFrame = time().frame();
        std::uint64_t calledIn = 0;
        bool called = false;
        runner().startRoutine(DelayCallMaster::WaitForFrame(
            [&] {
                called = true;
                calledIn = time().frame();
            },
            c.frame));
        frames(5);
        ASSERT_TRUE(called) << "frame = " << c.frame;
        EXPECT_EQ(calledIn - startFrame, c.framesLater) << "frame = " << c.frame;
    }
}

TEST_F(DelayCalls, EndOfFrameCallComesAfterTheLateUpdateOfThatFrame) {
    std::vector<std::string> events;
    runner().events = &events;
    // The record of this frame is dropped, so the list shows just the one frame that follows the
    // start.
    frame();
    events.clear();
    runner().startRoutine(DelayCallMaster::WaitForEndOfFrame([&] { events.push_back("end of frame"); }));
    EXPECT_TRUE(events.empty());
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"late", "end of frame"}));
}

TEST_F(DelayCalls, DisablingTheRunnerKeepsARepeatGoingAndDeactivatingItStopsIt) {
    int calls = 0;
    engine::RoutineHandle h = runner().startRoutine(DelayCallMaster::RepeatCall(0.25f, [&] { ++calls; }));
    runner().setEnabled(false);
    quarterSeconds(2);
    // Calls at 0, 0.25 and 0.5 s make three, although the behaviour was disabled right after the
    // first.
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(h.isRunning());
    runner().gameObject().setActive(false);
    // A further second would bring four more calls if the routine had survived the deactivation.
    quarterSeconds(4);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(h.isRunning());
}
