#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Error.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/update/SlowUpdateProc.hpp"

using namespace engine;
using Game::GlobalComponent::SlowUpdateProc;

namespace {

// An owner whose physics-step handling is nothing but stepping its one timer;
// it records the physics step (1-based) of every call.
class Ticker : public Behaviour {
public:
    explicit Ticker(float interval) : timer([this] { onTick(); }, interval) {}
    Ticker(const Ticker&) = delete;

    void onPhysicsStep() override {
        ++step;
        timer.ProceedOnFixedUpdate();
    }
    void onTick() {
        calls.push_back(step);
        deltas.push_back(timer.DeltaTime());
        if (onCall) onCall(*this);
    }

    SlowUpdateProc timer;
    int step = 0;
    std::vector<int> calls;
    std::vector<float> deltas;
    std::function<void(Ticker&)> onCall;
};

class SlowUpdate : public testkit::EngineTest {
protected:
    Ticker& ticker(float interval) { return object("Owner").addComponent<Ticker>(interval); }
};

// With a step that is an exact binary fraction there is no float drift: a
// 0.5 s timer at 1/64 s steps calls every 32 steps, from the first.
TEST_F(SlowUpdate, ExactStepsGiveExactPeriods) {
    const float step = 1.0f / 64.0f;
    time().setFixedStep(step);
    Ticker& t = ticker(0.5f);
    frames(130, step);
    EXPECT_EQ(t.calls, (std::vector<int>{1, 33, 65, 97, 129}));
}

// At 0.02 s steps a 0.6 s timer calls at the 1st step and then every 30 steps;
// the float32 countdown may land one step late each time, never earlier and
// never more than one step.
TEST_F(SlowUpdate, AFloatStepCallsWithinOneStepOfThePeriod) {
    Ticker& t = ticker(0.6f);
    frames(300);
    ASSERT_GE(t.calls.size(), 9u);
    EXPECT_EQ(t.calls[0], 1) << "the first step calls at once";
    for (std::size_t i = 1; i < t.calls.size(); ++i) {
        const int ideal = 1 + 30 * static_cast<int>(i);
        EXPECT_GE(t.calls[i], ideal) << "call " << i;
        EXPECT_LE(t.calls[i], ideal + 1) << "call " << i;
    }
    // The overshoot is carried, so the calls do not fall further behind.
    EXPECT_LE(t.calls.back(), 1 + 30 * static_cast<int>(t.calls.size() - 1) + 1);
}

TEST_F(SlowUpdate, ShortIntervalsCallOncePerStep) {
    for (float interval : {0.0f, 0.005f, -1.0f}) {
        Ticker& t = ticker(interval);
        const int before = t.step;
        frames(5);
        EXPECT_EQ(t.calls.size(), 5u) << "interval " << interval;
        EXPECT_EQ(t.calls.front(), before + 1);
        world().destroyNow(t.gameObject());
    }
}

// DeltaTime is the interval plus the overshoot of the calling step. With a
// 0.1 s timer at 1/64 s steps: calls at steps 1, 8 and 14; the second reads the
// 7 steps since the first (0.109375), the third the interval plus its own
// overshoot of 0.003125 s.
TEST_F(SlowUpdate, DeltaTimeIsTheIntervalPlusTheOvershoot) {
    const float step = 1.0f / 64.0f;
    time().setFixedStep(step);
    Ticker& t = ticker(0.1f);
    frames(14, step);
    EXPECT_EQ(t.calls, (std::vector<int>{1, 8, 14}));
    ASSERT_EQ(t.deltas.size(), 3u);
    EXPECT_FLOAT_EQ(t.deltas[0], 0.1f) << "the first call reads the interval";
    EXPECT_NEAR(t.deltas[1], 0.109375f, 1e-6f);
    EXPECT_NEAR(t.deltas[2], 0.103125f, 1e-6f);
}

TEST_F(SlowUpdate, ACallbackThatChangesTheIntervalSetsItsOwnNextWait) {
    const float step = 1.0f / 64.0f;
    time().setFixedStep(step);
    Ticker& t = ticker(0.5f);
    t.onCall = [](Ticker& self) { self.timer.SetUpdateTime(0.25f); };
    frames(60, step);
    EXPECT_EQ(t.calls, (std::vector<int>{1, 17, 33, 49}));
}

TEST_F(SlowUpdate, AFailingCallbackCallsAgainOnTheNextStep) {
    Ticker& t = ticker(1.0f);
    int failures = 2;
    t.onCall = [&failures](Ticker&) {
        if (failures-- > 0) throw Error("not ready");
    };
    frames(4);
    EXPECT_EQ(t.calls, (std::vector<int>{1, 2, 3})) << "two failed calls, then one that held";
    EXPECT_EQ(log.count(LogLevel::Exception), 2u);
}

TEST_F(SlowUpdate, ADisabledOwnerStopsTheTimerAndKeepsTheTimeLeft) {
    const float step = 1.0f / 64.0f;
    time().setFixedStep(step);
    Ticker& t = ticker(0.25f);  // 16 steps
    frames(8, step);
    t.setEnabled(false);
    frames(100, step);
    t.setEnabled(true);
    const int resumedAt = t.step;
    frames(20, step);
    ASSERT_EQ(t.calls.size(), 2u);
    EXPECT_EQ(t.calls[1], resumedAt + 9) << "the 8 steps left before the pause are still owed";
}

}  // namespace
