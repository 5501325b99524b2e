#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

// How a simulated SDK delivers its answers: in the call that caused them, from
// a worker thread (as real SDKs do), or held until the test lets them go, so a
// late answer can be played after the game stopped waiting for it.
class SimulatedDelivery {
public:
    enum class Mode { InCall, Worker, Held };

    Mode mode = Mode::InCall;

    void deliver(std::function<void()> answer);
    // Delivers the held answers, oldest first, in this thread or (onWorker)
    // from a worker thread; answers held meanwhile wait. Returns how many ran.
    int releaseHeld(bool onWorker = false);
    std::size_t held() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> held_;  // guarded by mutex_
};

}  // namespace engine
