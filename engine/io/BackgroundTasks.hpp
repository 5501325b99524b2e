#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

template <class R>
class Task;

namespace detail {

// Shared between the submitting handle, the queue and the worker.
class TaskStateBase {
public:
    virtual ~TaskStateBase() = default;
    // Worker thread: runs the work, keeping its result or its error text.
    virtual void execute() = 0;
    // Main thread, from BackgroundTasks::poll(): marks the task done and runs its callback.
    virtual void deliver() = 0;

    std::atomic<bool> done{false};
    bool failed = false;  // written by the worker before the task is queued as finished
    std::string error;    // what() of the exception the work threw
};

template <class R>
class TaskState final : public TaskStateBase {
public:
    using Stored = std::conditional_t<std::is_void_v<R>, std::monostate, R>;

    std::function<R()> work;
    std::function<void(const Task<R>&)> onComplete;
    std::optional<Stored> result;

    void execute() override {
        try {
            if constexpr (std::is_void_v<R>) {
                work();
                result.emplace();
            } else {
                result.emplace(work());
            }
        } catch (const std::exception& e) {
            failed = true;
            error = e.what();
        } catch (...) {
            failed = true;
            error = "unknown exception";
        }
        work = nullptr;  // release what the work captured, on the worker
    }

    void deliver() override;

    std::weak_ptr<TaskState> self;
};

}  // namespace detail

// Handle of one unit of background work that yields an R (void allowed).
//
// It becomes done on the main thread, inside BackgroundTasks::poll(), just before
// its completion callback runs, so a routine that waits on isDone() and the
// callback see the same, complete result. A default-constructed handle is
// empty: not valid, never done.
template <class R>
class Task {
public:
    Task() = default;

    bool valid() const { return state_ != nullptr; }
    bool isDone() const { return state_ && state_->done.load(); }
    // 0 until done, then 1.
    float progress() const { return isDone() ? 1.0f : 0.0f; }
    // Done, and the work threw; error() holds its message.
    bool failed() const { return isDone() && state_->failed; }
    const std::string& error() const {
        static const std::string none;
        return failed() ? state_->error : none;
    }
    // The work's value once done and not failed; nullptr before that.
    template <class U = R>
    requires(!std::is_void_v<U>) const U* result() const {
        if (!isDone() || state_->failed || !state_->result) return nullptr;
        return &*state_->result;
    }

private:
    friend class BackgroundTasks;
    template <class>
    friend class detail::TaskState;
    explicit Task(std::shared_ptr<detail::TaskState<R>> state) : state_(std::move(state)) {}

    std::shared_ptr<detail::TaskState<R>> state_;
};

template <class R>
void detail::TaskState<R>::deliver() {
    done.store(true);
    if (onComplete) {
        auto callback = std::move(onComplete);
        onComplete = nullptr;
        callback(Task<R>(self.lock()));
    }
}

// Runs work off the main thread and hands the results back on it.
//
// Work runs on `workers` threads (default one, so tasks run one after another
// in submission order; a file write followed by a read of the same file then
// sees the write). Work must not touch scene objects: it gets its inputs by
// value and returns its output. Completions are delivered only by poll(),
// which the host calls once per frame on the main thread, in the order the
// work finished; a callback never runs on a worker.
//
// Destruction finishes every task already submitted (queued writes are not
// lost) and joins the workers; callbacks of tasks not yet polled are dropped.
class BackgroundTasks {
public:
    explicit BackgroundTasks(int workers = 1);
    ~BackgroundTasks();
    BackgroundTasks(const BackgroundTasks&) = delete;
    BackgroundTasks& operator=(const BackgroundTasks&) = delete;

    // Queues `work` (callable with no arguments). `onComplete` (may be empty)
    // receives the done task inside a later poll(). An exception thrown by the
    // work fails the task; poll() logs it as an error and still runs the callback.
    template <class F>
    auto run(F work, std::function<void(const Task<std::invoke_result_t<F&>>&)> onComplete = {})
        -> Task<std::invoke_result_t<F&>> {
        using R = std::invoke_result_t<F&>;
        auto state = std::make_shared<detail::TaskState<R>>();
        state->self = state;
        state->work = std::move(work);
        state->onComplete = std::move(onComplete);
        enqueue(state);
        return Task<R>(state);
    }

    // Main thread: delivers every finished task (marks it done, runs its
    // callback). An exception escaping a callback is logged and the rest are
    // still delivered. Returns how many tasks were delivered.
    std::size_t poll();

    // Blocks until every submitted task has finished its work (not delivered:
    // poll() still has to run). For shutdown paths and tests.
    void waitIdle();

    // Tasks submitted and not yet delivered by poll().
    std::size_t pending() const;

private:
    void enqueue(std::shared_ptr<detail::TaskStateBase> task);
    void workerLoop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // workers: work arrived or stopping
    std::condition_variable idle_;  // waitIdle: a task finished
    std::deque<std::shared_ptr<detail::TaskStateBase>> queue_;
    std::vector<std::shared_ptr<detail::TaskStateBase>> finished_;
    std::size_t running_ = 0;
    std::size_t undelivered_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
