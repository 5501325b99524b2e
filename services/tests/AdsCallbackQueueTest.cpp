/*
 * Checks the queue that carries ad SDK callbacks from any thread to the main thread, on the ads
 * object built by the shared fixture. Callbacks enter through AdsManager::AdsEnqueueCallback or
 * from the simulated mediation SDK, and each engine frame takes at most one of them out. The tests
 * cover an SDK that answers from a worker thread, several threads pushing at once, and callbacks
 * left over when the facade is destroyed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "services/tests/AdsBackEndFixture.hpp"

using Game::AdsManager;
using Mode = engine::SimulatedDelivery::Mode;

namespace {

class CallbackQueue : public services_test::AdsBackEnds {};

TEST_F(CallbackQueue, NoticesFromAWorkerThreadAreHandledOnTheMainThreadOnePerFrame) {
    mediation->delivery.mode = Mode::Worker;
    start(0);
    ASSERT_TRUE(engine.runUntil([this] { return level1->isInitMediationComplete; }, 10, 0.02f));
    EXPECT_FALSE(level1->isOpenAppLoaded) << "the app-open load's answer waits for the next frame";
    frame();
    EXPECT_TRUE(level1->isOpenAppLoaded);
}

TEST_F(CallbackQueue, CallbacksPushedFromManyThreadsAtOnceAllRunInTheirThreadsOrder) {
    constexpr int kThreads = 6;
    constexpr int kEach = 50;
    std::vector<std::vector<int>> seen(kThreads);  // main thread only
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([t, &go, &seen] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kEach; ++i) AdsManager::AdsEnqueueCallback([t, i, &seen] { seen[t].push_back(i); });
        });
    go = true;
    int frames = 0;
    int ran = 0;
    // Frames run while the workers push; each frame runs at most one callback.
    while (ran < kThreads * kEach && frames < 1'000'000) {
        std::this_thread::yield();
        frame();
        ++frames;
        int now = 0;
        for (const auto& list : seen) now += static_cast<int>(list.size());
        // An expectation and not an assertion: returning early here would destroy threads that are
        // still joinable, which ends the process.
        EXPECT_LE(now - ran, 1) << "one callback per frame";
        ran = now;
    }
    for (std::thread& w : workers) w.join();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kEach)) << "thread " << t;
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(seen[t][static_cast<std::size_t>(i)], i);
    }
}

TEST_F(CallbackQueue, ANewRunDropsWhatThePreviousRunLeftQueued) {
    frame();
    bool ran = false;
    AdsManager::AdsEnqueueCallback([&ran] { ran = true; });
    world().destroy(*root);
    frame();
    ASSERT_EQ(AdsManager::Ins(), nullptr);
    object("Ads again").addComponent<AdsManager>();
    // Three frames would be enough to run the one leftover callback, so its absence means it was
    // dropped and not just delayed.
    frames(3);
    EXPECT_FALSE(ran);
    AdsManager::AdsEnqueueCallback([&ran] { ran = true; });
    frame();
    EXPECT_TRUE(ran);
}

}  // namespace
