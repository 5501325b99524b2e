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

bool MainThreadQueue::popFront(std::function<void()>& item) {
    std::lock_guard lock(mutex_);
    if (items_.empty()) return false;
    item = std::move(items_.front());
    items_.pop_front();
    return true;
}

int MainThreadQueue::drain(int maxItems) {
    if (maxItems <= 0) return 0;
    if (draining_) {
        log::error("MainThreadQueue: drain called from inside a queued item; ignored");
        return 0;
    }
    // Only the items queued now: those an item pushes land behind them.
    const int queued = static_cast<int>(std::min<std::size_t>(size(), static_cast<std::size_t>(maxItems)));
    draining_ = true;
    int ran = 0;
    std::function<void()> item;
    // Items are taken one at a time and run without the lock (an item may
    // push), so the ones behind a failure are still in the queue.
    while (ran < queued && popFront(item)) {
        ++ran;
        bool failed = true;
        try {
            item();
            failed = false;
        } catch (const std::exception& e) {
            log::exception(e);
        } catch (...) {
            log::exception(Error("A main-thread item threw an exception that is not a std::exception"));
        }
        item = nullptr;
        if (failed) break;
    }
    draining_ = false;
    return ran;
}

std::size_t MainThreadQueue::clear() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(items_);
    }
    return dropped.size();  // destroyed outside the lock: an item's captures may push
}

std::size_t MainThreadQueue::size() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

}  // namespace engine
