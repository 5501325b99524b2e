/*
 * Starts coroutine routines on a Runner component, steps the engine by whole frames and compares
 * the strings pushed so far. The Runner's trace is the shared record, so its order shows what ran
 * inside the start call and what ran after a wait. The fixture builds one Runner per test on first
 * use. The handles tell whether a routine still runs, and the scheduler's count whether ended ones
 * were dropped.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/BackgroundTasks.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/testing/EngineFixture.hpp"

using namespace engine;

namespace {

class Runner : public Behaviour {
    ENGINE_TYPE(Runner)
    std::vector<std::string> trace;

    Routine Blink() {
        trace.push_back("blink-start");
        co_await NextFrame{};
        trace.push_back("blink-end");
    }
};

// Registering the method under a string is what lets startRoutine("Blink") find it; a name without
// a registration, such as "NoSuchRoutine", ends in a logged error.
ENGINE_REGISTER_TYPE(Runner, "Tests.RoutineRunner", engine::Behaviour) { t.method("Blink", &Runner::Blink); }

// Waits count times, so it takes the start and count frames to reach "done": with count 2, step0
// comes in the start call, step1 in frame one and done in frame two.
Routine steps(Runner& r, int count) {
    for (int i = 0; i < count; ++i) {
        r.trace.push_back("step" + std::to_string(i));
        co_await NextFrame{};
    }
    r.trace.push_back("done");
}

Routine waitSeconds(Runner& r, float s) {
    co_await WaitSeconds{s};
    r.trace.push_back("scaled");
}

Routine waitReal(Runner& r, float s) {
    co_await WaitRealSeconds{s};
    r.trace.push_back("real");
}

Routine inner(Runner& r) {
    r.trace.push_back("inner-start");
    co_await NextFrame{};
    r.trace.push_back("inner-end");
}

Routine outer(Runner& r) {
    r.trace.push_back("outer-start");
    // The inner routine begins at once within the same call, and the outer one goes on in the very
    // frame in which the inner one ends, with no extra frame between them.
    co_await inner(r);
    r.trace.push_back("outer-end");
}

Routine throwing(Runner& r) {
    r.trace.push_back("before");
    co_await NextFrame{};
    throw Error("routine failed");
}

struct Op {
    bool done = false;
    bool isDone() const { return done; }
};

// The shared_ptr is taken by value, so the coroutine frame keeps the Op alive for as long as it
// waits. A type with isDone() is enough to be awaited this way.
Routine waitOp(Runner& r, std::shared_ptr<Op> op) {
    co_await op;
    r.trace.push_back("op-done");
}

class Routines : public testkit::EngineTest {
protected:
    Runner& runner() {
        if (!runner_) runner_ = &object("R").addComponent<Runner>();
        return *runner_;
    }
    Runner* runner_ = nullptr;
};

}  // namespace

TEST_F(Routines, FirstStepRunsInsideTheStartCall) {
    Runner& r = runner();
    RoutineHandle h = r.startRoutine(steps(r, 2));
    EXPECT_EQ(r.trace, (std::vector<std::string>{"step0"}));
    EXPECT_TRUE(h.isRunning());
    frame();
    EXPECT_EQ(r.trace, (std::vector<std::string>{"step0", "step1"}));
    frame();
    EXPECT_EQ(r.trace.back(), "done");
    EXPECT_FALSE(h.isRunning());
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Routines, ScaledWaitsHoldAtTimeScaleZeroAndRealOnesDoNot) {
    Runner& r = runner();
    r.startRoutine(waitSeconds(r, 0.05f));
    r.startRoutine(waitReal(r, 0.05f));
    // Set before the first frame, so the scaled wait gains nothing in the next five frames, and
    // the four after scale 1 must cover its whole 0.05 seconds.
    time().setScale(0.0f);
    frames(5);
    EXPECT_EQ(r.trace, (std::vector<std::string>{"real"}));
    time().setScale(1.0f);
    frames(4);
    EXPECT_EQ(r.trace, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(Routines, DeactivationStopsRoutinesAndDisablingDoesNot) {
    Runner& r = runner();
    RoutineHandle a = r.startRoutine(steps(r, 100));
    r.setEnabled(false);
    frame();
    EXPECT_TRUE(a.isRunning()) << "disabling alone does not stop routines";
    EXPECT_EQ(r.trace.size(), 2u);
    r.gameObject().setActive(false);
    EXPECT_FALSE(a.isRunning());
    r.gameObject().setActive(true);
    frames(2);
    EXPECT_EQ(r.trace.size(), 2u) << "a stopped routine stays stopped after reactivation";
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    Runner& r = runner();
    r.gameObject().setActive(false);
    // Calling steps only creates the routine. The empty trace proves that a refused start does not
    // run even the part before the first wait.
    RoutineHandle h = r.startRoutine(steps(r, 1));
    EXPECT_FALSE(h.isRunning());
    EXPECT_TRUE(r.trace.empty());
    EXPECT_TRUE(log.has(LogLevel::Error, "Coroutine couldn't be started because the game object 'R' is inactive!"));
}

TEST_F(Routines, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    Runner& r = runner();
    r.startRoutine(outer(r));
    EXPECT_EQ(r.trace, (std::vector<std::string>{"outer-start", "inner-start"}));
    frame();
    EXPECT_EQ(r.trace, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
}

TEST_F(Routines, AnExceptionEndsOnlyThatRoutine) {
    Runner& r = runner();
    RoutineHandle bad = r.startRoutine(throwing(r));
    RoutineHandle good = r.startRoutine(steps(r, 3));
    frame();
    EXPECT_FALSE(bad.isRunning());
    EXPECT_TRUE(good.isRunning());
    EXPECT_TRUE(log.has(LogLevel::Exception, "routine failed"));
}

TEST_F(Routines, StopByHandleByNameAndAll) {
    Runner& r = runner();
    RoutineHandle a = r.startRoutine(steps(r, 100));
    RoutineHandle b = r.startRoutine("Blink");
    // The second argument gives the routine the name by which stopRoutine finds it; Blink, started
    // by its method name, must survive that call.
    RoutineHandle c = r.startRoutine(steps(r, 100), "named");
    a.stop();
    EXPECT_FALSE(a.isRunning());
    r.stopRoutine("named");
    EXPECT_FALSE(c.isRunning());
    EXPECT_TRUE(b.isRunning());
    r.stopAllRoutines();
    EXPECT_FALSE(b.isRunning());
    r.startRoutine("NoSuchRoutine");
    EXPECT_TRUE(log.has(LogLevel::Error, "Coroutine 'NoSuchRoutine' couldn't be started!"));
}

TEST_F(Routines, DestroyingTheBehaviourEndsItsRoutines) {
    Runner& r = runner();
    RoutineHandle h = r.startRoutine(steps(r, 100));
    world().destroy(r);
    frame();
    EXPECT_FALSE(h.isRunning());
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Routines, WaitsForAnOperationAndAConditionOncePerFrame) {
    Runner& r = runner();
    auto op = std::make_shared<Op>();
    r.startRoutine(waitOp(r, op));
    int checks = 0;
    bool open = false;
    // Kept in a named variable because the coroutine reads its captures through the lambda object;
    // a temporary would be gone by the time a frame resumes the body.
    auto gate = [&]() -> Routine {
        co_await WaitUntil{[&] {
            ++checks;
            return open;
        }};
        r.trace.push_back("gate");
    };
    r.startRoutine(gate());
    frames(3);
    EXPECT_EQ(checks, 3);
    op->done = true;
    open = true;
    frame();
    EXPECT_EQ(r.trace, (std::vector<std::string>{"op-done", "gate"}));
}

TEST_F(Routines, NextFrameWaitMadeInUpdateResumesInTheNextFrame) {
    struct Starter : Behaviour {
        Runner* r = nullptr;
        bool started = false;
        void onUpdate() override {
            if (started) return;
            started = true;
            r->startRoutine(steps(*r, 1));
        }
    };
    Runner& r = runner();
    object("S").addComponent<Starter>().r = &r;
    frame();
    EXPECT_EQ(r.trace, (std::vector<std::string>{"step0"}));
    frame();
    EXPECT_EQ(r.trace, (std::vector<std::string>{"step0", "done"}));
}

TEST_F(Routines, WaitsForABackgroundTask) {
    Runner& r = runner();
    // The task spins until this flag is set, so it cannot finish during the first two frames, and
    // the empty trace does not depend on thread timing.
    std::atomic<bool> release{false};
    Task<int> task = engine.tasks().run([&release] {
        while (!release.load()) std::this_thread::yield();
        return 7;
    });
    auto waiter = [&r](Task<int> t) -> Routine {
        co_await t;
        r.trace.push_back("task " + std::to_string(*t.result()));
    };
    r.startRoutine(waiter(task));
    frames(2);
    EXPECT_TRUE(r.trace.empty());
    release = true;
    engine.tasks().waitIdle();
    frames(2);  // delivered at the next frame start, resumed in that update
    EXPECT_EQ(r.trace, (std::vector<std::string>{"task 7"}));
}
