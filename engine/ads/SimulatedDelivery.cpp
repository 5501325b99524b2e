/*
 * Runs an answer at once, on a thread joined before deliver() returns, or later from a queue, so
 * with the first two modes the caller's handlers have finished when it returns.
 */
#include "engine/ads/SimulatedDelivery.hpp"

#include <thread>
#include <utility>

namespace engine {

void SimulatedDelivery::deliver(std::function<void()> answer) {
    switch (mode) {
        case Mode::InCall: answer(); break;
        case Mode::Worker: {
            std::thread worker(std::move(answer));
            worker.join();
            break;
        }
        case Mode::Held: {
            std::lock_guard lock(mutex_);
            held_.push_back(std::move(answer));
            break;
        }
    }
}

int SimulatedDelivery::releaseHeld(bool onWorker) {
    // Taken out under the lock but run without it, since an answer may call deliver() again.
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(held_);
    }
    for (auto& answer : batch) {
        if (onWorker) {
            std::thread worker(std::move(answer));
            worker.join();
        } else {
            answer();
        }
    }
    return static_cast<int>(batch.size());
}

std::size_t SimulatedDelivery::held() const {
    std::lock_guard lock(mutex_);
    return held_.size();
}

}  // namespace engine
