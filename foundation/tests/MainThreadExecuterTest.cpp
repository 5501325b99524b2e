#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Error.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/app/MainThreadExecuter.hpp"

using namespace engine;
using Game::MainThreadExecuter;

namespace {

const bool g_scenes = SceneBuilders::add(
    "ExecuterNextScene", [](Scene& scene) { scene.createObject("LaterExecuter").addComponent<MainThreadExecuter>(); });

class Executer : public testkit::EngineTest {
protected:
    Executer() : EngineTest({"ExecuterNextScene"}) {}
    MainThreadExecuter& make() { return object("Executer").addComponent<MainThreadExecuter>(); }
};

TEST_F(Executer, TwelveActionsRunFiveFiveAndTwoInQueueOrder) {
    MainThreadExecuter& executer = make();
    std::vector<int> ran;
    for (int i = 0; i < 12; ++i) executer.Run([&ran, i] { ran.push_back(i); });
    std::vector<std::size_t> perFrame;
    for (int f = 0; f < 4; ++f) {
        const std::size_t before = ran.size();
        frame();
        perFrame.push_back(ran.size() - before);
    }
    EXPECT_EQ(perFrame, (std::vector<std::size_t>{5, 5, 2, 0}));
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F(Executer, ItLivesOnInThePersistentSceneAndALaterOneDestroysItself) {
    ASSERT_TRUE(g_scenes);
    MainThreadExecuter& first = make();
    EXPECT_EQ(MainThreadExecuter::Instance(), &first);
    EXPECT_EQ(first.gameObject().scene(), &world().persistentScene());
    int ran = 0;
    for (int i = 0; i < 7; ++i) first.Run([&ran] { ++ran; });

    engine.scenes().load("ExecuterNextScene");
    frame();  // 5 run, then the load applies and the later executer destroys itself
    frame();  // the destroy has been flushed; the first executer runs the last 2
    EXPECT_EQ(MainThreadExecuter::Instance(), &first);
    EXPECT_EQ(ran, 7);
    EXPECT_EQ(world().findAll<MainThreadExecuter>(true).size(), 1u);
}

TEST_F(Executer, ThereIsNoInstanceBeforeOneWakes) {
    // An executer of an earlier test has been destroyed with its engine.
    EXPECT_EQ(MainThreadExecuter::Instance(), nullptr);
}

TEST_F(Executer, AFailingActionEndsTheFramesRunsAndTheRestRunFromTheNextFrameInOrder) {
    MainThreadExecuter& executer = make();
    std::vector<int> ran;
    executer.Run([&ran] { ran.push_back(1); });
    executer.Run([] { throw Error("callback from a closed ad"); });
    for (int i = 2; i <= 7; ++i) executer.Run([&ran, i] { ran.push_back(i); });
    frame();
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_TRUE(log.has(LogLevel::Exception, "callback from a closed ad"));
    EXPECT_EQ(executer.QueuedCount(), 6u);
    frame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    frame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

// Eight threads push at once while frames run: nothing is lost, nothing runs
// twice, everything runs on the main thread, at most RunsPerFrame per frame,
// and each thread's actions run in the order it pushed them.
TEST_F(Executer, PushesFromEightThreadsAreRunOnceEachOnTheMainThread) {
    MainThreadExecuter& executer = make();
    constexpr int kThreads = 8;
    constexpr int kPerThread = 200;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> offMain{0};
    std::atomic<bool> go{false};

    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kPerThread; ++i) {
                executer.Run([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    seen[t].push_back(i);
                });
            }
        });
    }
    go = true;
    int total = 0;
    int frameCount = 0;
    int largestFrame = 0;
    auto count = [&] {
        int n = 0;
        for (const auto& s : seen) n += static_cast<int>(s.size());
        return n;
    };
    // Frames run while the producers push; bounded by time, since an empty
    // frame is far quicker than starting a thread.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (total < kThreads * kPerThread && std::chrono::steady_clock::now() < deadline) {
        frame();
        ++frameCount;
        const int now = count();
        largestFrame = std::max(largestFrame, now - total);
        total = now;
    }
    for (auto& p : producers) p.join();
    frames(3);
    EXPECT_EQ(count(), kThreads * kPerThread);
    EXPECT_EQ(offMain.load(), 0);
    EXPECT_LE(largestFrame, executer.RunsPerFrame);
    EXPECT_GE(frameCount, kThreads * kPerThread / executer.RunsPerFrame);
    for (int t = 0; t < kThreads; ++t) {
        std::vector<int> expected(kPerThread);
        for (int i = 0; i < kPerThread; ++i) expected[i] = i;
        EXPECT_EQ(seen[t], expected) << "thread " << t;
    }
}

}  // namespace
