/*
 * Steps a bare Tweens object by hand, with no engine around it, and checks how tweens, delays and
 * sequences move values, run callbacks and end. Each update takes a scaled and a real time step,
 * and time passes only through those calls. Tests set up handles, call update, then look at the
 * animated number, the recorded events or whether a handle still reads active. Steps such as 0.25
 * and 0.5 s are exact in binary, which is why many checks can compare floats for equality.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tweens.hpp"

using namespace engine;

namespace {

// An object with one animatable number.
class Dial : public Object {
public:
    std::string_view name() const override { return "Dial"; }
    float value = 0.0f;
};

class TweenTest : public ::testing::Test {
protected:
    Tweens tweens;
    std::vector<std::string> events;

    // A float tween on the dial, through a handle (as game code would write it).
    Tween tweenDial(Dial& dial, float to, float duration) {
        // Both lambdas keep their own copy of the handle, so they stay valid after this function
        // returns and reach the dial through a checked reference rather than a raw pointer.
        Ref<Dial> ref(dial);
        return tweens.to(
            ref, [ref] { return ref->value; }, [ref](float v) { ref->value = v; }, to, duration);
    }

    void steps(int n, float dt) {
        for (int i = 0; i < n; ++i) tweens.update(dt, dt);
    }
};

struct EaseRow {
    Ease ease;
    float at[4];  // value of a 0 -> 10 tween over 2 s after 0.5, 1, 1.5 and 2 s
};

TEST_F(TweenTest, ValuesFollowTheEaseOverTime) {
    // Each step covers a quarter of the 2 s. For OutQuad the first value is 10 * (1 - 0.75 * 0.75)
    // = 4.375; for InCubic it is 10 * 0.25 * 0.25 * 0.25 = 0.15625.
    const EaseRow rows[] = {
        {Ease::Linear, {2.5f, 5.0f, 7.5f, 10.0f}},
        {Ease::OutQuad, {4.375f, 7.5f, 9.375f, 10.0f}},
        {Ease::InQuad, {0.625f, 2.5f, 5.625f, 10.0f}},
        {Ease::InOutQuad, {1.25f, 5.0f, 8.75f, 10.0f}},
        {Ease::InCubic, {0.15625f, 1.25f, 4.21875f, 10.0f}},
        {Ease::OutCubic, {5.78125f, 8.75f, 9.84375f, 10.0f}},
        {Ease::OutBack, {8.17410f, 10.876975f, 10.64137f, 10.0f}},  // overshoots, then settles
        {Ease::InBack, {-0.641366f, -0.876975f, 1.82590f, 10.0f}},
        {Ease::InOutSine, {1.4644661f, 5.0f, 8.535534f, 10.0f}},
    };
    for (const EaseRow& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.ease));
        Dial dial;
        Tween t = tweenDial(dial, 10.0f, 2.0f);
        t.setEase(row.ease);
        for (float expected : row.at) {
            tweens.update(0.5f, 0.5f);
            EXPECT_NEAR(dial.value, expected, 1e-4f);
        }
        EXPECT_FALSE(t.isActive());
        EXPECT_EQ(dial.value, 10.0f);  // exactly the end value
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Dial dial;
    tweenDial(dial, 10.0f, 2.0f);
    tweens.update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(dial.value, 4.375f);
    EXPECT_FLOAT_EQ(easedValue(0.0f, 10.0f, 0.25f, kDefaultEase), 4.375f);
    EXPECT_EQ(easedValue(2.0f, 4.0f, 7.0f, Ease::OutBack), 4.0f);  // fraction clamped
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Dial dial;
    dial.value = 1.0f;
    tweenDial(dial, 3.0f, 1.0f).setEase(Ease::Linear).setDelay(1.0f);
    tweens.update(0.5f, 0.5f);
    EXPECT_EQ(dial.value, 1.0f);  // still waiting
    dial.value = 2.0f;            // changed by someone else before the start
    // The delay uses up 1 s and leaves 0.5 s of play. Had the start been read at creation, the
    // value would be halfway from 1 to 3, which is 2.
    steps(2, 0.5f);               // 1.5 s: half-way from 2 to 3
    EXPECT_FLOAT_EQ(dial.value, 2.5f);

    Dial other;
    // With fromTo the start is given, so no getter is passed: a quarter of the way from 4 to -4 is
    // 2.
    tweens.fromTo(Ref<Dial>(other), 4.0f, -4.0f, 1.0f, [&](float v) { other.value = v; }).setEase(Ease::Linear);
    tweens.update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(other.value, 2.0f);
}

TEST_F(TweenTest, CompletionRunsOnceAfterTheFinalValue) {
    Dial dial;
    int completions = 0;
    int updates = 0;
    float seenAtCompletion = -1.0f;
    Tween t = tweenDial(dial, 5.0f, 1.0f);
    // The completion captures the handle to show that it already reads inactive in there, after
    // the final value was written.
    t.setDelay(0.5f).onUpdate([&] { ++updates; }).onComplete([&] {
        ++completions;
        seenAtCompletion = dial.value;
        EXPECT_FALSE(t.isActive());
    });
    tweens.update(0.25f, 0.25f);  // inside the delay
    EXPECT_EQ(updates, 0);
    // These steps reach 2.75 s although the tween ends at 1.5 s, so a repeated completion or
    // update would show in the counts.
    steps(10, 0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(seenAtCompletion, 5.0f);
    EXPECT_EQ(updates, 5);  // at 0.5 (the start), 0.75, 1.0, 1.25 and 1.5 s
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTest, KillStopsWithoutCompletionUnlessAskedTo) {
    Dial a, b;
    int completions = 0;
    Tween ta = tweenDial(a, 10.0f, 2.0f).setEase(Ease::Linear).onComplete([&] { ++completions; });
    Tween tb = tweenDial(b, 10.0f, 2.0f).setEase(Ease::Linear).onComplete([&] { ++completions; });
    tweens.update(0.5f, 0.5f);

    // At a quarter of the way both dials read 2.5; the killed one must keep that while the other
    // jumps to 10.
    ta.kill();
    EXPECT_FALSE(ta.isActive());
    tb.kill(true);  // jumps to the end and completes
    EXPECT_EQ(b.value, 10.0f);
    EXPECT_EQ(completions, 1);

    steps(8, 0.5f);
    EXPECT_EQ(a.value, 2.5f);  // stayed where it was killed
    EXPECT_EQ(completions, 1);
    ta.kill(true);  // finished handles do nothing
    tb.kill();
    Tween().kill();
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillTargetAndKillAll) {
    Dial a, b;
    int completions = 0;
    Tween a1 = tweenDial(a, 1.0f, 1.0f).onComplete([&] { ++completions; });
    // A delay animates nothing and so has no target of its own; setTarget puts it in the group
    // that killTarget ends for this dial.
    Tween a2 = tweens.delay(1.0f, [&] { ++completions; }).setTarget(Ref<Dial>(a));
    Sequence seqA = tweens.sequence(Ref<Dial>(a));
    Tween b1 = tweenDial(b, 1.0f, 1.0f);
    Tween loose = tweens.delay(5.0f, [] {});

    EXPECT_EQ(tweens.killTarget(Ref<Dial>(a)), 3);
    EXPECT_FALSE(a1.isActive() || a2.isActive() || seqA.isActive());
    EXPECT_TRUE(b1.isActive());
    // Otherwise the delay held in loose, which has no target, would match and be killed here.
    EXPECT_EQ(tweens.killTarget(Ref<Dial>()), 0);  // an empty handle names nobody
    EXPECT_TRUE(loose.isActive());

    tweens.killAll();
    EXPECT_FALSE(b1.isActive() || loose.isActive());
    steps(4, 0.5f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(b.value, 0.0f);
}

TEST_F(TweenTest, ATweenOfADestroyedTargetDiesSilently) {
    auto dial = std::make_unique<Dial>();
    int calls = 0;
    Tween t = tweenDial(*dial, 10.0f, 1.0f).onUpdate([&] { ++calls; }).onComplete([&] { ++calls; });
    tweens.update(0.25f, 0.25f);
    ASSERT_EQ(calls, 1);

    LogCapture log;
    dial.reset();  // the setter would now throw on the dead handle
    // The target has to be checked before the getter, setter or callbacks run; the empty log below
    // shows that none of them met the dead handle.
    steps(8, 0.25f);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(TweenTest, ATweenReadsInactiveAsSoonAsItsTargetIsGone) {
    auto dial = std::make_unique<Dial>();
    auto owner = std::make_unique<Dial>();
    Dial other;
    int calls = 0;
    Tween own = tweenDial(*dial, 10.0f, 1.0f).onComplete([&] { ++calls; });
    // A sequence whose own target dies, and a sequence whose child's target dies.
    Tween inOwned = tweenDial(other, 5.0f, 1.0f).onComplete([&] { ++calls; });
    // Only the sequence is tied to owner; the tween inside animates another dial, which stays
    // alive, so it can end here only through its sequence.
    Sequence owned = tweens.sequence(Ref<Object>(owner.get()));
    owned.append(inOwned).appendCallback([&] { ++calls; });
    Tween child = tweenDial(*dial, 3.0f, 1.0f).onComplete([&] { ++calls; });
    Sequence carrier = tweens.sequence();
    carrier.append(child);
    tweens.update(0.25f, 0.25f);
    ASSERT_TRUE(own.isActive() && owned.isActive() && inOwned.isActive() && child.isActive());
    // Three, not five: inOwned and child are counted as part of the sequences that play them.
    ASSERT_EQ(tweens.activeCount(), 3);

    LogCapture log;
    dial.reset();
    owner.reset();
    // No update in between: the handles already read inactive.
    EXPECT_FALSE(own.isActive());
    EXPECT_FALSE(owned.isActive());
    EXPECT_FALSE(inOwned.isActive()) << "a tween played by a sequence ends with the sequence";
    EXPECT_FALSE(child.isActive());
    EXPECT_TRUE(carrier.isActive()) << "the sequence outlives a child whose target died";
    EXPECT_EQ(tweens.activeCount(), 1);
    // Completing here would have to write the end value through a dead handle.
    own.kill(true);  // a kill with completion on the dead tween does nothing
    steps(8, 0.25f);
    EXPECT_EQ(calls, 0) << "no completion runs for a tween whose target is gone";
    EXPECT_FALSE(carrier.isActive());
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(TweenTest, ScaledTweensHoldAtTimeScaleZeroRealTimeOnesGoOn) {
    int scaledFired = 0, realFired = 0;
    tweens.delay(6.0f, [&] { ++scaledFired; });
    tweens.delay(
        6.0f, [&] { ++realFired; }, true);
    Dial dial;
    tweenDial(dial, 1.0f, 1.0f).setUpdate(true).setEase(Ease::Linear);

    for (int i = 0; i < 6; ++i) tweens.update(0.0f, 1.0f);  // paused game, real time runs
    EXPECT_EQ(realFired, 1);
    EXPECT_EQ(scaledFired, 0);
    EXPECT_EQ(dial.value, 1.0f);

    // Scaled time had stood at 0, so five steps bring it to 5 s and the sixth reaches the 6 s of
    // the delay.
    for (int i = 0; i < 5; ++i) tweens.update(1.0f, 1.0f);
    EXPECT_EQ(scaledFired, 0);
    tweens.update(1.0f, 1.0f);
    EXPECT_EQ(scaledFired, 1);
    EXPECT_EQ(realFired, 1);
}

TEST_F(TweenTest, SequencePlaysItsPartsInOrder) {
    Dial a, b, c;
    float now = 0.0f;
    // Builds a callback that notes its name and the time. It reads now when it runs, which is why
    // the loop advances now before calling update.
    auto mark = [&](const char* what) {
        return [&, what] { events.push_back(what + std::string("@") + std::to_string(now)); };
    };
    Sequence s = tweens.sequence();
    // On the timeline a plays from 0 to 1 s, the gap lasts to 1.5 s, then b and c start together;
    // c ends at 2 s and b at 2.5 s.
    s.append(tweenDial(a, 1.0f, 1.0f).setEase(Ease::Linear).onComplete(mark("a")))
        .appendCallback(mark("after a"))
        .appendInterval(0.5f)
        .appendCallback(mark("after gap"))
        .append(tweenDial(b, 1.0f, 1.0f).setEase(Ease::Linear).onComplete(mark("b")))
        .join(tweenDial(c, 1.0f, 0.5f).setEase(Ease::Linear).onComplete(mark("c")));
    s.onComplete(mark("done"));
    EXPECT_EQ(tweens.activeCount(), 1);  // the parts belong to the sequence

    for (int i = 0; i < 12; ++i) {
        now += 0.25f;
        tweens.update(0.25f, 0.25f);
        // Both have played for 0.25 s: a quarter of b but half of the shorter c.
        if (now == 1.75f) {
            EXPECT_EQ(a.value, 1.0f);
            EXPECT_FLOAT_EQ(b.value, 0.25f);
            EXPECT_FLOAT_EQ(c.value, 0.5f);
        }
    }
    EXPECT_EQ(events, (std::vector<std::string>{"a@1.000000", "after a@1.000000", "after gap@1.500000", "c@2.000000",
                                                "b@2.500000", "done@2.500000"}));
    EXPECT_FALSE(s.isActive());
}

TEST_F(TweenTest, OneLongStepRunsASequenceThroughInOrder) {
    Dial a, b;
    auto mark = [&](const char* what) { return [&, what] { events.push_back(what); }; };
    Sequence inner = tweens.sequence();
    inner.appendInterval(0.5f).appendCallback(mark("inner"));
    inner.onComplete(mark("inner done"));
    Sequence s = tweens.sequence();
    s.appendCallback(mark("start"))
        .append(tweenDial(a, 1.0f, 1.0f).onComplete(mark("a")))
        .appendCallback(mark("between"))
        .append(inner)
        .append(tweenDial(b, 1.0f, 1.0f).onComplete(mark("b")))
        .appendInterval(2.0f)
        .appendCallback(mark("end"));
    s.onComplete(mark("done"));
    // One step longer than the whole 4.5 s sequence. Each part must still finish, and pass its
    // leftover time on, before the next begins, or the order of events would break.
    tweens.update(10.0f, 10.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "a", "between", "inner", "inner done", "b", "end", "done"}));
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_EQ(b.value, 1.0f);
}

TEST_F(TweenTest, KilledSequenceStopsItsParts) {
    Dial a;
    int calls = 0;
    Tween part = tweenDial(a, 1.0f, 1.0f).setEase(Ease::Linear).onComplete([&] { ++calls; });
    Sequence s = tweens.sequence();
    s.append(part).appendCallback([&] { ++calls; });
    s.onComplete([&] { ++calls; });
    tweens.update(0.5f, 0.5f);
    s.kill();
    EXPECT_FALSE(part.isActive());
    steps(4, 0.5f);
    EXPECT_EQ(a.value, 0.5f);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, APartWhoseTargetDiesIsDroppedAndTheSequenceGoesOn) {
    auto doomed = std::make_unique<Dial>();
    Dial kept;
    Sequence s = tweens.sequence();
    s.append(tweenDial(*doomed, 1.0f, 1.0f).onComplete([&] { events.push_back("doomed"); }))
        .join(tweenDial(kept, 1.0f, 1.0f))
        .appendCallback([&] { events.push_back("after"); });
    s.onComplete([&] { events.push_back("done"); });
    tweens.update(0.5f, 0.5f);
    doomed.reset();
    // The remaining part sets the pace: kept ends 0.5 s later, and the callback follows although
    // the doomed part's completion did not run.
    steps(3, 0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"after", "done"}));
    EXPECT_EQ(kept.value, 1.0f);
}

TEST_F(TweenTest, TweensMadeDuringAnUpdateStartAtTheNextOne) {
    int fired = 0;
    Tween zero = tweens.delay(0.0f, [&] { ++fired; });
    EXPECT_EQ(fired, 0);  // never inside the call that made it
    EXPECT_TRUE(zero.isActive());

    Tween inner;
    tweens.delay(1.0f, [&] { inner = tweens.delay(0.0f, [&] { ++fired; }); });
    // This update fires zero and the 1 s delay, whose callback makes inner. The new tween has to
    // wait, so fired is 1, and even a step of 0 s then plays it.
    tweens.update(1.0f, 1.0f);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(inner.isActive());
    tweens.update(0.0f, 0.0f);
    EXPECT_EQ(fired, 2);
}

TEST_F(TweenTest, CallbacksMayKillTweensWhileTheyRun) {
    Dial a, b;
    // Declared first so that the callback can capture both handles by reference before they are
    // assigned.
    Tween ta, tb;
    int updates = 0;
    ta = tweenDial(a, 1.0f, 1.0f).setEase(Ease::Linear).onUpdate([&] {
        ++updates;
        ta.kill();  // itself
        tb.kill();  // a later tween of the same update
    });
    tb = tweenDial(b, 1.0f, 1.0f).setEase(Ease::Linear);
    // The tween in ta was made first and is updated first, so tb is killed before it has written
    // anything and b stays at 0.
    tweens.update(0.25f, 0.25f);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(ta.isActive() || tb.isActive());
    EXPECT_EQ(b.value, 0.0f);
    steps(2, 0.25f);
    EXPECT_EQ(updates, 1);
}

TEST_F(TweenTest, AStaleHandleDoesNotControlARecycledRecord) {
    Tween old = tweens.delay(0.0f, [] {});
    tweens.update(0.1f, 0.1f);
    ASSERT_FALSE(old.isActive());
    int fired = 0;
    Tween fresh = tweens.delay(1.0f, [&] { ++fired; });  // takes the pooled record
    // The old handle must not reach the new tween: a kill or a replaced completion here would keep
    // fired at 0.
    old.kill();
    old.onComplete([] { FAIL() << "a stale handle replaced the completion"; });
    EXPECT_TRUE(fresh.isActive());
    EXPECT_FALSE(old == fresh);
    tweens.update(1.0f, 1.0f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TweenTest, ThrowingCallbacksAreLoggedAndOthersRunOn) {
    Dial dial, other;
    LogCapture log;
    tweens.delay(0.5f, [] { throw Error("completion failed"); });
    // A tween without a target, whose setter fails on its first step. If it were kept alive it
    // would log again at the later steps.
    Tween broken = tweens.to(
        {}, [] { return 0.0f; }, [](float) { throw Error("setter failed"); }, 1.0f, 1.0f);
    tweenDial(other, 1.0f, 1.0f);
    steps(4, 0.5f);
    EXPECT_TRUE(log.has(LogLevel::Exception, "completion failed"));
    EXPECT_EQ(log.count(LogLevel::Exception), 2u);  // the failed setter is logged once, then the tween ends
    EXPECT_FALSE(broken.isActive());
    EXPECT_EQ(other.value, 1.0f);
}

TEST_F(TweenTest, BadInputIsRefusedWithALog) {
    LogCapture log;
    // Without a getter there is no start value to read, so the call logs one error and returns an
    // empty handle.
    Tween none = tweens.to(
        {}, {}, [](float) {}, 1.0f, 1.0f);
    EXPECT_FALSE(none.isActive());
    none.setEase(Ease::Linear).onComplete([] {});  // no-ops on an empty handle
    EXPECT_EQ(log.count(LogLevel::Error), 1u);

    int fired = 0;
    // A negative delay is accepted as zero with a warning, so it fires on an update of no time.
    tweens.delay(-3.0f, [&] { ++fired; });
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    tweens.update(0.0f, 0.0f);
    EXPECT_EQ(fired, 1);

    Sequence s = tweens.sequence();
    s.appendInterval(1.0f);
    tweens.update(0.1f, 0.1f);
    Dial dial;
    Tween late = tweenDial(dial, 1.0f, 1.0f);
    s.append(late);  // too late: the sequence has started
    EXPECT_EQ(log.count(LogLevel::Error), 2u);
    EXPECT_TRUE(late.isActive());
    tweens.update(1.0f, 1.0f);
    EXPECT_EQ(dial.value, 1.0f);  // still runs on its own

    tweens.update(-1.0f, std::numeric_limits<float>::quiet_NaN());  // reads as no time
    EXPECT_EQ(log.count(LogLevel::Error), 2u);
}

TEST_F(TweenTest, UpdateFromInsideACallbackIsRefused) {
    LogCapture log;
    int fired = 0;
    tweens.delay(0.0f, [&] {
        ++fired;
        // If this 1 s step were let through, the second delay would pass its 1 s mark and fired
        // would be 2.
        tweens.update(1.0f, 1.0f);
    });
    tweens.delay(1.0f, [&] { ++fired; });
    tweens.update(0.5f, 0.5f);
    EXPECT_EQ(fired, 1);  // the nested update did not advance the second delay
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
}

}  // namespace
