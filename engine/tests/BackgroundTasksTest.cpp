#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/io/BackgroundTasks.hpp"

using namespace engine;

TEST(BackgroundTasks, WorkRunsOffTheMainThreadAndCompletesOnlyInPoll) {
    BackgroundTasks tasks;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id workThread;
    std::thread::id callbackThread;
    int callbackValue = 0;

    Task<int> task = tasks.run(
        [&] {
            workThread = std::this_thread::get_id();
            return 42;
        },
        [&](const Task<int>& done) {
            callbackThread = std::this_thread::get_id();
            callbackValue = *done.result();
        });

    tasks.waitIdle();
    // The work has finished, but nothing is handed over before the frame polls.
    EXPECT_FALSE(task.isDone());
    EXPECT_EQ(task.result(), nullptr);
    EXPECT_EQ(task.progress(), 0.0f);
    EXPECT_EQ(callbackValue, 0);
    EXPECT_EQ(tasks.pending(), 1u);

    EXPECT_EQ(tasks.poll(), 1u);
    EXPECT_NE(workThread, mainThread);
    EXPECT_EQ(callbackThread, mainThread);
    EXPECT_EQ(callbackValue, 42);
    ASSERT_TRUE(task.isDone());
    EXPECT_FALSE(task.failed());
    EXPECT_EQ(task.progress(), 1.0f);
    EXPECT_EQ(*task.result(), 42);
    EXPECT_EQ(tasks.pending(), 0u);
    EXPECT_EQ(tasks.poll(), 0u);  // delivered once
}

TEST(BackgroundTasks, OneWorkerRunsAndDeliversInSubmissionOrder) {
    BackgroundTasks tasks;
    std::vector<int> ran;        // touched only by the single worker
    std::vector<int> delivered;  // main thread
    for (int i = 0; i < 20; ++i) {
        tasks.run(
            [&ran, i] {
                if (i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
                ran.push_back(i);
            },
            [&delivered, i](const Task<void>& t) {
                EXPECT_TRUE(t.isDone());
                delivered.push_back(i);
            });
    }
    tasks.waitIdle();
    tasks.poll();
    std::vector<int> expected(20);
    for (int i = 0; i < 20; ++i) expected[i] = i;
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(delivered, expected);
}

TEST(BackgroundTasks, ThrowingWorkFailsItsTaskWithALogAndTheCallbackStillRuns) {
    LogCapture capture;
    BackgroundTasks tasks;
    bool called = false;
    Task<int> bad = tasks.run([]() -> int { throw std::runtime_error("disk on fire"); },
                              [&](const Task<int>& t) { called = t.failed(); });
    Task<int> good = tasks.run([] { return 7; });
    tasks.waitIdle();
    tasks.poll();

    EXPECT_TRUE(called);
    EXPECT_TRUE(bad.isDone());
    EXPECT_TRUE(bad.failed());
    EXPECT_EQ(bad.error(), "disk on fire");
    EXPECT_EQ(bad.result(), nullptr);
    EXPECT_TRUE(capture.hasContaining(LogLevel::Error, "disk on fire"));
    ASSERT_NE(good.result(), nullptr);
    EXPECT_EQ(*good.result(), 7);
}

TEST(BackgroundTasks, ACallbackThatThrowsIsLoggedAndLaterCompletionsStillRun) {
    LogCapture capture;
    BackgroundTasks tasks;
    bool secondRan = false;
    tasks.run([] { return 1; }, [](const Task<int>&) { throw std::runtime_error("listener broke"); });
    tasks.run([] { return 2; }, [&](const Task<int>&) { secondRan = true; });
    tasks.waitIdle();
    EXPECT_EQ(tasks.poll(), 2u);
    EXPECT_TRUE(secondRan);
    EXPECT_TRUE(capture.has(LogLevel::Exception, "listener broke"));
}

TEST(BackgroundTasks, DestructionFinishesQueuedWorkWithoutRunningCallbacks) {
    std::atomic<int> ran{0};
    std::atomic<int> callbacks{0};
    {
        BackgroundTasks tasks;
        for (int i = 0; i < 50; ++i) {
            tasks.run(
                [&ran] {
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                    ++ran;
                },
                [&callbacks](const Task<void>&) { ++callbacks; });
        }
    }  // joins here: every queued task has run
    EXPECT_EQ(ran.load(), 50);
    EXPECT_EQ(callbacks.load(), 0);
}

TEST(BackgroundTasks, APoolRunsWorkInParallelAndDeliversEverything) {
    BackgroundTasks tasks(4);
    std::atomic<int> inside{0};
    std::atomic<int> most{0};
    std::vector<Task<int>> handles;
    for (int i = 0; i < 16; ++i) {
        handles.push_back(tasks.run([&, i] {
            const int now = ++inside;
            int seen = most.load();
            while (now > seen && !most.compare_exchange_weak(seen, now)) {}
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            --inside;
            return i * i;
        }));
    }
    tasks.waitIdle();
    EXPECT_EQ(tasks.poll(), 16u);
    for (int i = 0; i < 16; ++i) {
        ASSERT_TRUE(handles[i].isDone());
        EXPECT_EQ(*handles[i].result(), i * i);
    }
    EXPECT_GT(most.load(), 1);
}

TEST(BackgroundTasks, AnEmptyHandleIsNeverDone) {
    Task<int> none;
    EXPECT_FALSE(none.valid());
    EXPECT_FALSE(none.isDone());
    EXPECT_FALSE(none.failed());
    EXPECT_EQ(none.result(), nullptr);
}
