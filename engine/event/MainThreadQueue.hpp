#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

// Work handed to the main thread by other threads (SDK and network callbacks).
//
// Any thread may push; the owner drains on the main thread, a bounded number of
// items per frame, in push order, each exactly once. An exception escaping an
// item is logged and ends that drain: the items behind it stay queued, in
// order, for the next drain (a failure is never hidden behind later work, and
// nothing is dropped).
class MainThreadQueue {
public:
    MainThreadQueue() = default;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Appends an item; safe from any thread. An empty function is refused with a warning.
    void push(std::function<void()> item);

    // Runs at most maxItems of the items queued when the call began, oldest
    // first, stopping after an item that throws; returns how many ran (the
    // failed one included), in [0, maxItems]. Items pushed while it runs wait
    // for a later drain. maxItems <= 0 runs nothing. Main thread only; a drain
    // from inside an item is refused with an error log.
    int drain(int maxItems);

    // Drops every waiting item without running it (a new run must not run the
    // work a previous one left); returns how many were dropped. Any thread.
    std::size_t clear();

    // Items waiting; from any thread (a snapshot that other threads may change at once).
    std::size_t size() const;

private:
    // Takes the oldest item; false when there is none.
    bool popFront(std::function<void()>& item);

    mutable std::mutex mutex_;
    std::deque<std::function<void()>> items_;  // guarded by mutex_
    bool draining_ = false;                    // draining thread only
};

}  // namespace engine
