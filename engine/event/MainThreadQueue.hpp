#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread by other threads (SDK and network callbacks).
//
// Any thread may push; the owner drains on the main thread, a bounded number of
// items per frame, in push order, each exactly once. An exception escaping an
// item is logged and the drain goes on with the next item.
class MainThreadQueue {
public:
    MainThreadQueue() = default;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Appends an item; safe from any thread. An empty function is refused with a warning.
    void push(std::function<void()> item);

    // Runs at most maxItems of the items queued when the call began, oldest
    // first; returns how many ran, in [0, maxItems]. Items pushed while it runs
    // wait for a later drain. maxItems <= 0 runs nothing. Main thread only; a
    // drain from inside an item is refused with an error log.
    int drain(int maxItems);

    // Items waiting; from any thread (a snapshot that other threads may change at once).
    std::size_t size() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> items_;   // guarded by mutex_
    std::vector<std::function<void()>> batch_;  // draining thread only; reused between drains
    bool draining_ = false;                     // draining thread only
};

}  // namespace engine
