/*
 * Passes tasks through queue_ to the workers and through finished_ back to poll(), with one mutex
 * guarding both lists and the counters. Work and callbacks run with that mutex released, so either
 * may submit more tasks.
 */
#include "engine/io/BackgroundTasks.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"

namespace engine {

BackgroundTasks::BackgroundTasks(int workers) {
    // Zero or a negative count still gets one worker, since otherwise queued tasks would never
    // run.
    const int count = std::max(1, workers);
    threads_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) threads_.emplace_back([this] { workerLoop(); });
}

BackgroundTasks::~BackgroundTasks() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so a worker about to sleep cannot miss the change and the wake-up.
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void BackgroundTasks::enqueue(std::shared_ptr<detail::TaskStateBase> task) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
        ++undelivered_;
    }
    wake_.notify_one();
}

void BackgroundTasks::workerLoop() {
    for (;;) {
        std::shared_ptr<detail::TaskStateBase> task;
        {
            std::unique_lock lock(mutex_);
            // Stopping still drains the queue: submitted work (a save) is never dropped.
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            task = std::move(queue_.front());
            queue_.pop_front();
            // Counted under the same lock as the pop, so waitIdle() cannot see an empty queue and
            // zero running while a task is in hand.
            ++running_;
        }
        task->execute();
        {
            std::lock_guard lock(mutex_);
            finished_.push_back(std::move(task));
            --running_;
        }
        idle_.notify_all();
    }
}

std::size_t BackgroundTasks::poll() {
    std::vector<std::shared_ptr<detail::TaskStateBase>> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(finished_);
        // The whole batch leaves the count before its callbacks run: with three ready, pending()
        // in the first callback already excludes all three. Tasks submitted by callbacks wait for
        // a later poll().
        undelivered_ -= ready.size();
    }
    for (const auto& task : ready) {
        if (task->failed) log::error("Background task failed: " + task->error);
        try {
            task->deliver();
        } catch (const std::exception& e) {
            log::exception(e);
        } catch (...) {
            log::error("Background task completion threw an unknown exception");
        }
    }
    return ready.size();
}

void BackgroundTasks::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

std::size_t BackgroundTasks::pending() const {
    std::lock_guard lock(mutex_);
    return undelivered_;
}

}  // namespace engine
