#pragma once
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class RoutineScheduler;
struct RoutineState;

// --- waits ---------------------------------------------------------------------------
// What a routine can wait for with co_await. Waits made in a frame never end
// in that same frame's update (a routine that waits for the next frame
// resumes in the next frame's update, after the behaviours' updates).

// The next frame's update.
struct NextFrame {};
// Scaled seconds: held while the time scale is 0.
struct WaitSeconds {
    float seconds = 0.0f;
};
// Seconds on the real clock, regardless of the time scale.
struct WaitRealSeconds {
    float seconds = 0.0f;
};
// Just after the next physics step (its simulation and contact callbacks).
struct WaitPhysicsStep {};
// The end of this frame, after rendering (or of the next frame when already there).
struct WaitEndOfFrame {};
// Checked once per frame in the update; resumes once `condition` is true.
struct WaitUntil {
    std::function<bool()> condition;
};
// Checked once per frame in the update; resumes once `condition` is false.
struct WaitWhile {
    std::function<bool()> condition;
};

// Anything with isDone() that a routine can wait on through a shared pointer
// (scene loads, web requests, file tasks).
template <class T>
concept Operation = requires(const T& t) {
    { t.isDone() } -> std::convertible_to<bool>;
};

template <class T>
concept Awaiter = requires(T& t) {
    t.await_ready();
};

// Operation values (copyable handles such as background tasks) are awaited by copy.
template <class T>
concept OperationValue = Operation<T> && !Awaiter<T> && std::copy_constructible<T>;

template <class P>
struct IsOperationPointer : std::false_type {};
template <Operation T>
struct IsOperationPointer<std::shared_ptr<T>> : std::true_type {};

enum class WaitKind : std::uint8_t {
    None,
    NextFrame,
    Seconds,
    RealSeconds,
    PhysicsStep,
    EndOfFrame,
    Until,
    While,
    Operation
};

// A routine: a coroutine started on a behaviour, which runs synchronously up
// to its first wait and then resumes at the frame phase its wait names.
//
//   Routine Splash::Run() {
//       co_await WaitSeconds{6.0f};
//       load();
//   }
//
// Awaiting another Routine runs it to its end, then continues.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        template <class A>
        requires(!IsOperationPointer<std::remove_cvref_t<A>>::value && !OperationValue<std::remove_cvref_t<A>>) A &&
            await_transform(A&& awaitable) {
            return std::forward<A>(awaitable);
        }
        template <class A>
        requires OperationValue<std::remove_cvref_t<A>>
        auto await_transform(A&& operation) {
            return WaitUntil{[op = std::remove_cvref_t<A>(operation)] { return op.isDone(); }};
        }
        template <Operation T>
        auto await_transform(const std::shared_ptr<T>& operation) {
            return WaitUntil{[operation] { return operation->isDone(); }};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine from another: the inner one runs now, the outer one
    // continues when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// What one started routine is doing; shared by the chain of nested routines.
struct RoutineState {
    std::coroutine_handle<> leaf;  // innermost routine, the one to resume
    WaitKind wait = WaitKind::None;
    float until = 0.0f;
    std::uint64_t stamp = 0;
    const std::function<bool()>* condition = nullptr;
    bool done = false;
    bool failed = false;
    RoutineScheduler* scheduler = nullptr;
};

namespace detail {
// Records the wait on the awaiting routine's state (see RoutineScheduler).
void beginWait(RoutineState& state, WaitKind kind, float seconds, const std::function<bool()>* condition);

template <WaitKind K>
struct SimpleAwaiter {
    float seconds = 0.0f;
    const std::function<bool()>* condition = nullptr;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { beginWait(*h.promise().state, K, seconds, condition); }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::SimpleAwaiter<WaitKind::NextFrame> operator co_await(NextFrame) { return {}; }
inline detail::SimpleAwaiter<WaitKind::Seconds> operator co_await(WaitSeconds w) { return {w.seconds, nullptr}; }
inline detail::SimpleAwaiter<WaitKind::RealSeconds> operator co_await(WaitRealSeconds w) {
    return {w.seconds, nullptr};
}
inline detail::SimpleAwaiter<WaitKind::PhysicsStep> operator co_await(WaitPhysicsStep) { return {}; }
inline detail::SimpleAwaiter<WaitKind::EndOfFrame> operator co_await(WaitEndOfFrame) { return {}; }
// The condition lives in the awaited object, which stays alive in the
// routine's frame for the whole wait.
inline detail::SimpleAwaiter<WaitKind::Until> operator co_await(const WaitUntil& w) { return {0.0f, &w.condition}; }
inline detail::SimpleAwaiter<WaitKind::While> operator co_await(const WaitWhile& w) { return {0.0f, &w.condition}; }

}  // namespace engine
