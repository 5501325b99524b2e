/*
 * Exercises a queue that takes callables from several threads and runs them when drain is called,
 * on the calling thread. drain takes a batch limit and returns how many items it ran, so the cases
 * compare that number, the size left over and a record of what ran. Misuse and throwing items show
 * up as log entries, read through a LogCapture.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/event/MainThreadQueue.hpp"

using namespace engine;

namespace {

TEST(MainThreadQueue, DrainRunsAtMostNItemsInPushOrder) {
    MainThreadQueue queue;
    std::vector<int> ran;
    for (int i = 0; i < 7; ++i) queue.push([&ran, i] { ran.push_back(i); });
    EXPECT_EQ(queue.size(), 7u);

    EXPECT_EQ(queue.drain(5), 5);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    // Seven items with a limit of 5 leave two for this call, and the empty queue then gives 0.
    EXPECT_EQ(queue.drain(5), 2);
    EXPECT_EQ(queue.drain(5), 0);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(queue.size(), 0u);
    EXPECT_EQ(queue.drain(0), 0);
}

TEST(MainThreadQueue, ItemsPushedByAnItemWaitForTheNextDrain) {
    MainThreadQueue queue;
    std::vector<std::string> ran;
    queue.push([&] {
        ran.push_back("first");
        // This push happens while the drain is running. The limit of 10 leaves room for it, yet
        // the drain returns 2, so it is not the limit that holds the item back.
        queue.push([&] { ran.push_back("follow-up"); });
    });
    queue.push([&] { ran.push_back("second"); });
    EXPECT_EQ(queue.drain(10), 2);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(queue.drain(10), 1);
    EXPECT_EQ(ran.back(), "follow-up");
}

TEST(MainThreadQueue, AThrowingItemEndsTheDrainAndTheRestRunFromTheNextOneInOrder) {
    MainThreadQueue queue;
    std::vector<std::string> ran;
    LogCapture log;
    queue.push([&] { ran.push_back("a"); });
    queue.push([] { throw Error("remote text was bad"); });
    queue.push([&] { ran.push_back("b"); });
    // An int has no what(), so the log entry carries a general text instead of the item's own
    // message.
    queue.push([] { throw 7; });
    queue.push([&] { ran.push_back("c"); });
    EXPECT_EQ(queue.drain(5), 2) << "the failed item counts as run";
    EXPECT_EQ(ran, std::vector<std::string>{"a"});
    EXPECT_TRUE(log.has(LogLevel::Exception, "remote text was bad"));
    EXPECT_EQ(queue.size(), 3u) << "nothing behind the failure is dropped";

    queue.push([&] { ran.push_back("d"); });
    // Runs b and stops at the thrown 7, which makes 2. d was pushed after the first failure and
    // still comes behind c in the next drain.
    EXPECT_EQ(queue.drain(5), 2);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(log.hasContaining(LogLevel::Exception, "not a std::exception"));
    EXPECT_EQ(queue.drain(5), 2);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(log.count(LogLevel::Exception), 2u);
}

TEST(MainThreadQueue, MisuseIsRefusedWithALog) {
    MainThreadQueue queue;
    LogCapture log;
    queue.push(std::function<void()>());
    EXPECT_EQ(queue.size(), 0u);
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);

    int inner = -1;
    // The nested drain returns 0 and logs one error, while the outer drain carries on and counts
    // both of its items.
    queue.push([&] { inner = queue.drain(5); });
    queue.push([] {});
    EXPECT_EQ(queue.drain(5), 2);
    EXPECT_EQ(inner, 0);  // the nested drain ran nothing
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
}

// Eight producers push while the main thread drains in batches; nothing may be
// lost or run twice, everything runs on the draining thread, and each
// producer's items run in the order it pushed them.
TEST(MainThreadQueue, ManyProducersLoseNothing) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 10000;
    constexpr int kBatch = 64;
    MainThreadQueue queue;
    // Touched only by the draining thread.
    std::vector<int> runs(kThreads * kPerThread, 0);
    // Starting at -1 lets a producer's first item, i = 0, pass the order check below.
    std::vector<int> lastRun(kThreads, -1);
    int outOfOrder = 0;
    int wrongThread = 0;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> producersDone{0};

    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                queue.push([&, t, i] {
                    ++runs[t * kPerThread + i];
                    if (i <= lastRun[t]) ++outOfOrder;
                    lastRun[t] = i;
                    if (std::this_thread::get_id() != mainThread) ++wrongThread;
                });
            }
            // Added after this producer's last push, so a full count means that no more items will
            // arrive.
            producersDone.fetch_add(1);
        });
    }

    long total = 0;
    int overfull = 0;
    while (true) {
        // Must be read before draining. Read afterwards, the last items could arrive between an
        // empty drain and the check, and the loop would end with them still queued.
        const bool allPushed = producersDone.load() == kThreads;
        const int ran = queue.drain(kBatch);
        if (ran > kBatch) ++overfull;
        total += ran;
        if (allPushed && ran == 0) break;
        if (ran == 0) std::this_thread::yield();
    }
    for (std::thread& p : producers) p.join();

    EXPECT_EQ(overfull, 0);
    EXPECT_EQ(total, long(kThreads) * kPerThread);
    EXPECT_EQ(queue.size(), 0u);
    EXPECT_EQ(wrongThread, 0);
    EXPECT_EQ(outOfOrder, 0);
    // The total alone could hide one lost item balanced by another that ran twice; a count per
    // item catches both.
    int notOnce = 0;
    for (int r : runs)
        if (r != 1) ++notOnce;
    EXPECT_EQ(notOnce, 0);
}

}  // namespace

TEST(MainThreadQueue, ClearDropsTheWaitingItemsWithoutRunningThem) {
    MainThreadQueue queue;
    int runs = 0;
    for (int i = 0; i < 3; ++i) queue.push([&runs] { ++runs; });
    EXPECT_EQ(queue.clear(), 3u);
    EXPECT_EQ(queue.drain(10), 0);
    EXPECT_EQ(runs, 0);
    queue.push([&runs] { ++runs; });
    EXPECT_EQ(queue.drain(10), 1) << "the queue takes new work after a clear";
    EXPECT_EQ(runs, 1);
}
