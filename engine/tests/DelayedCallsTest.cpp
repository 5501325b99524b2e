#include <gtest/gtest.h>

#include "engine/routine/DelayedCalls.hpp"
#include "engine/testing/EngineFixture.hpp"

using namespace engine;

namespace {

class Target : public Behaviour {
    ENGINE_TYPE(Target)
    int pings = 0;
    int ticks = 0;
    bool pingedInside = false;
    void Ping() { ++pings; }
    void Tick() { ++ticks; }
    void ScheduleNow() {
        callLater("Ping", 0.0f);
        pingedInside = pings > 0;
    }
};

ENGINE_REGISTER_TYPE(Target, "Tests.DelayedTarget", engine::Behaviour) {
    t.method("Ping", &Target::Ping);
    t.method("Tick", &Target::Tick);
}

class Delayed : public testkit::EngineTest {
protected:
    Target& target() {
        if (!target_) target_ = &object("T").addComponent<Target>();
        return *target_;
    }
    Target* target_ = nullptr;
};

}  // namespace

TEST_F(Delayed, ACallRunsOnceItsScaledDelayHasPassed) {
    Target& t = target();
    t.callLater("Ping", 0.1f);
    EXPECT_TRUE(t.isCallPending("Ping"));
    frames(4);
    EXPECT_EQ(t.pings, 0);
    frames(2);
    EXPECT_EQ(t.pings, 1);
    EXPECT_FALSE(t.isCallPending());
}

TEST_F(Delayed, ZeroDelayStillDefersOutOfTheCaller) {
    Target& t = target();
    t.ScheduleNow();
    EXPECT_FALSE(t.pingedInside);
    EXPECT_EQ(t.pings, 0);
    frame();
    EXPECT_EQ(t.pings, 1);
}

TEST_F(Delayed, RepeatingCallsRunAtMostOncePerUpdate) {
    Target& t = target();
    t.callRepeating("Tick", 0.0f, 0.01f);  // faster than the frame
    frames(5);
    EXPECT_EQ(t.ticks, 5);
    t.cancelCalls("Tick");
    frames(3);
    EXPECT_EQ(t.ticks, 5);
}

TEST_F(Delayed, CallsSurviveDisableAndDeactivationButNotDestroy) {
    Target& t = target();
    t.callLater("Ping", 0.0f);
    t.setEnabled(false);
    t.gameObject().setActive(false);
    frame();
    EXPECT_EQ(t.pings, 1);
    t.gameObject().setActive(true);
    t.callLater("Ping", 0.04f);
    world().destroy(t.gameObject());
    frames(5);
    EXPECT_EQ(engine.calls().count(), 0u);
}

TEST_F(Delayed, PausedTimeHoldsDelayedCalls) {
    Target& t = target();
    t.callLater("Ping", 0.02f);
    time().setScale(0.0f);
    frames(5);
    EXPECT_EQ(t.pings, 0);
    time().setScale(1.0f);
    frames(2);
    EXPECT_EQ(t.pings, 1);
}

TEST_F(Delayed, AnUnknownMethodIsLoggedAndNothingIsScheduled) {
    Target& t = target();
    t.callLater("Nope", 0.0f);
    EXPECT_FALSE(t.isCallPending());
    EXPECT_TRUE(log.has(LogLevel::Error, "Trying to Invoke method: DelayedTarget.Nope couldn't be called."));
}

TEST_F(Delayed, CancelAllRemovesEveryCallOfTheTarget) {
    Target& t = target();
    Target& other = object("O").addComponent<Target>();
    t.callLater("Ping", 0.0f);
    t.callRepeating("Tick", 0.0f, 1.0f);
    other.callLater("Ping", 0.0f);
    t.cancelCalls();
    frame();
    EXPECT_EQ(t.pings + t.ticks, 0);
    EXPECT_EQ(other.pings, 1);
}
