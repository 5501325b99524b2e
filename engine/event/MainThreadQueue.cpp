#include "engine/event/MainThreadQueue.hpp"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"

namespace engine {

void MainThreadQueue::push(std::function<void()> item) {
    if (!item) {
        log::warning("MainThreadQueue: an empty item was pushed and is ignored");
        return;
    }
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(item));
}

int MainThreadQueue::drain(int maxItems) {
    if (maxItems <= 0) return 0;
    if (draining_) {
        log::error("MainThreadQueue: drain called from inside a queued item; ignored");
        return 0;
    }
    {
        // Take the batch under the lock and run it without: an item may push.
        std::lock_guard lock(mutex_);
        const std::size_t n = std::min<std::size_t>(items_.size(), static_cast<std::size_t>(maxItems));
        for (std::size_t i = 0; i < n; ++i) {
            batch_.push_back(std::move(items_.front()));
            items_.pop_front();
        }
    }
    draining_ = true;
    for (std::function<void()>& item : batch_) {
        try {
            item();
        } catch (const std::exception& e) {
            log::exception(e);
        } catch (...) {
            log::exception(Error("A main-thread item threw an exception that is not a std::exception"));
        }
    }
    draining_ = false;
    const int ran = static_cast<int>(batch_.size());
    batch_.clear();
    return ran;
}

std::size_t MainThreadQueue::size() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

}  // namespace engine
