/*
 * Pins down the arithmetic of a clamped stat such as health, and what its display gets to hear.
 * Plain stats are changed by direct calls; regenerating ones sit in a small behaviour that steps
 * them once per physics step, so frame counts translate into regenerated amounts. A recording
 * display keeps the redraws apart from the change notices, which follow different rules. Writing
 * Current directly skips both the clamping and the display, and the tests use that to set a
 * starting value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/testing/EngineFixture.hpp"
#include "player/stats/CharacterStat.hpp"
#include "player/stats/CharacterStatDisplay.hpp"

using namespace engine;
using Game::CharacterStat;
using Game::CharacterStatDisplay;

namespace {

// A display that records what it is told.
class RecordingDisplay : public CharacterStatDisplay {
public:
    std::vector<float> drawn;    // current at every redraw
    std::vector<float> changes;  // OnChanged amounts
    void UpdateDisplayValue() override { drawn.push_back(current); }
    void OnChanged(float amount) override { changes.push_back(amount); }
};

// Steps the stat from the physics step, as its owners do.
class Regenerating : public Behaviour {
public:
    CharacterStat stat;
    void onPhysicsStep() override { stat.DoFixedUpdate(); }
};

class Stat : public testkit::EngineTest {
protected:
    // The display has to live on a scene object because the stat holds it through a Ref. Each call
    // creates another object, so a test keeps the reference it gets.
    RecordingDisplay& display() { return object("Bar").addComponent<RecordingDisplay>(); }
};

TEST_F(Stat, ChangesAreClampedToZeroAndMax) {
    struct Row {
        float start;
        char op;  // 'S' Set, 'C' Change, 'A' SetAmount
        float value;
        float expected;
    };
    // Set replaces the value while Change and SetAmount both add to it, so 40 with SetAmount(-10)
    // gives 30. The upper limit of 100 is the stat's default Max, which no row sets.
    const Row rows[] = {
        {50, 'S', 150, 100}, {50, 'S', -5, 0},  {20, 'C', -30, 0},  {90, 'C', 30, 100},
        {40, 'A', -10, 30},  {99, 'A', 5, 100}, {0, 'S', 100, 100}, {10, 'C', 0, 10},
    };
    for (const Row& r : rows) {
        CharacterStat s;
        s.Current = r.start;
        if (r.op == 'S') s.Set(r.value);
        if (r.op == 'C') s.Change(r.value);
        if (r.op == 'A') s.SetAmount(r.value);
        EXPECT_FLOAT_EQ(s.Current, r.expected) << r.op << "(" << r.value << ") from " << r.start;
    }
}

TEST_F(Stat, TheDisplayHearsValuesAndOnlyChangeNotifies) {
    RecordingDisplay& bar = display();
    CharacterStat s;
    s.StatDisplay = Ref<CharacterStatDisplay>(&bar);
    s.Current = 20;
    // From 20 this lands on 0, which is what gets drawn, while the notice carries the requested
    // -30. The two calls after it redraw 10 and 100 without sending a notice.
    s.Change(-30);
    s.SetAmount(10);
    s.Set(150);
    EXPECT_EQ(bar.drawn, (std::vector<float>{0, 10, 100}));
    EXPECT_EQ(bar.changes, (std::vector<float>{-30})) << "the hit's amount, even though it was clamped";
}

TEST_F(Stat, SetupTakesAPositiveNewMaxAndCapsOnlyAbove) {
    RecordingDisplay& bar = display();
    CharacterStat s;
    s.StatDisplay = Ref<CharacterStatDisplay>(&bar);
    s.Setup(250, 200);
    EXPECT_FLOAT_EQ(s.Max, 200);
    EXPECT_FLOAT_EQ(s.Current, 200);
    EXPECT_FLOAT_EQ(bar.max, 200) << "the display is set up with (Max, Current)";
    // A new maximum of 0 is not positive and is ignored, so 200 stays and only the current value
    // changes.
    s.Setup(50, 0);
    EXPECT_FLOAT_EQ(s.Max, 200);
    EXPECT_FLOAT_EQ(s.Current, 50);
    s.Setup(-10, 200);
    EXPECT_FLOAT_EQ(s.Current, -10) << "no lower bound in Setup";
    s.Current = 3;
    s.Setup();
    EXPECT_FLOAT_EQ(s.Current, 200) << "Setup() fills the stat";
}

TEST_F(Stat, NoRegenerationMeansNoTimerAndNoChange) {
    Regenerating& owner = object("Owner").addComponent<Regenerating>();
    owner.stat.Current = 40;
    frames(100);
    EXPECT_FLOAT_EQ(owner.stat.Current, 40);
    EXPECT_FALSE(owner.stat.HasDisplayTimer());
}

TEST_F(Stat, RegenerationOvershootsOneStepThenCaps) {
    Regenerating& owner = object("Owner").addComponent<Regenerating>();
    // The cap is applied on the step after the limit is passed: 99.9 + 0.5 = 100.4 is left
    // standing for one step, and the next brings it to 100. Code that reads Current may see it
    // slightly above Max.
    owner.stat.RegenPerSecond = 25;  // 0.5 per 0.02 s step
    owner.stat.Current = 99.9f;
    frame();
    EXPECT_NEAR(owner.stat.Current, 100.4f, 1e-4f);
    frame();
    EXPECT_FLOAT_EQ(owner.stat.Current, 100);
    EXPECT_TRUE(owner.stat.HasDisplayTimer());
}

TEST_F(Stat, ThePerStepAmountIsCachedUntilAskedToRecompute) {
    CharacterStat s;
    s.RegenPerSecond = 10;
    // 10 per second times the 0.02 s step is 0.2. The product is kept after this first use, so a
    // changed rate has no effect until UpdateRegenModifier() runs; 50 then gives 1.0.
    EXPECT_FLOAT_EQ(s.RegenModifier(), 0.2f);
    s.RegenPerSecond = 50;
    EXPECT_FLOAT_EQ(s.RegenModifier(), 0.2f) << "the old per-step amount stays";
    s.UpdateRegenModifier();
    EXPECT_FLOAT_EQ(s.RegenModifier(), 1.0f);
}

TEST_F(Stat, ARefillingStatPushesItsValueToTheDisplayOnceASecond) {
    RecordingDisplay& bar = display();
    Regenerating& owner = object("Owner").addComponent<Regenerating>();
    owner.stat.StatDisplay = Ref<CharacterStatDisplay>(&bar);
    owner.stat.RegenPerSecond = 1;
    owner.stat.Current = 10;
    // At 50 steps a second the first redraw falls on the first step and the others 50 steps apart.
    // The value itself grows on every step: 150 * 0.02 = 3, from 10 to 13.
    frames(150);  // 3 s
    EXPECT_EQ(bar.drawn.size(), 3u) << "steps 1, 51 and 101";
    EXPECT_NEAR(owner.stat.Current, 13.0f, 1e-3f);
    bar.drawn.clear();
    owner.stat.Current = 100;
    frames(100);
    EXPECT_TRUE(bar.drawn.empty()) << "a full stat does not step its timer";
}

TEST_F(Stat, ValuesThatAreNotNumbersAreRefused) {
    CharacterStat s;
    s.Current = 30;
    // Each of the three calls is refused with a warning of its own and leaves the 30 alone. An
    // accepted NaN would spoil every later sum and comparison.
    s.Change(std::numeric_limits<float>::quiet_NaN());
    s.Set(std::numeric_limits<float>::infinity());
    s.SetAmount(-std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(s.Current, 30);
    EXPECT_EQ(log.count(LogLevel::Warning), 3u);
}

TEST_F(Stat, ACopyKeepsTheValuesButMakesItsOwnTimer) {
    Regenerating& owner = object("Owner").addComponent<Regenerating>();
    owner.stat.RegenPerSecond = 5;
    owner.stat.Current = 10;
    frame();
    ASSERT_TRUE(owner.stat.HasDisplayTimer());
    // The original has its timer after one step. The copy must start without one, or two stats
    // would advance the same timer.
    CharacterStat copy = owner.stat;
    EXPECT_FLOAT_EQ(copy.Current, owner.stat.Current);
    EXPECT_FALSE(copy.HasDisplayTimer());
}

class RateDisplay : public RecordingDisplay {};

TEST_F(Stat, ADisplayClampsAndCanRedrawItselfPeriodically) {
    GameObject& o = object("Rate");
    // Inactive while it is configured, so the display wakes with the periodic redraw and its rate
    // already set.
    o.setActive(false);
    RateDisplay& bar = o.addComponent<RateDisplay>();
    bar.DoSlowUpdate = true;
    bar.SlowUpdateRate = 0.5f;
    o.setActive(true);
    bar.SetCurrent(150);
    EXPECT_FLOAT_EQ(bar.current, 100);
    bar.SetCurrent(-1);
    EXPECT_FLOAT_EQ(bar.current, 0);
    bar.SetMax(-3);
    EXPECT_FLOAT_EQ(bar.max, 100);
    // Dropping what the calls above recorded leaves only the periodic redraws: 2.2 s holds four
    // whole intervals of 0.5 s.
    bar.drawn.clear();
    frames(110);  // 2.2 s
    EXPECT_EQ(bar.drawn.size(), 4u);
}

}  // namespace
