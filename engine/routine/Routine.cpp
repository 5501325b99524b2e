/*
 * Passes control between nested routines that share one RoutineState. Awaiting a routine makes it
 * the leaf and starts it at once; its end hands the leaf and control back to the routine that
 * awaited it.
 */
#include "engine/routine/Routine.hpp"

#include <exception>

#include "engine/core/Log.hpp"
#include "engine/routine/RoutineScheduler.hpp"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    RoutineState* state = p.state;
    // After a failure the continuation is not resumed, so an exception in an inner routine ends
    // the whole chain.
    if (p.continuation && state && !state->failed) {
        state->leaf = p.continuation;
        return p.continuation;
    }
    if (state) state->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log::exception(e);
    } catch (...) {
        log::error("A routine ended with an unknown exception.");
    }
    // Set before the final suspend, where FinalAwaiter reads it.
    if (state) state->failed = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    RoutineState* state = parent.promise().state;
    handle_.promise().state = state;
    handle_.promise().continuation = parent;
    if (state) state->leaf = handle_;
    return handle_;
}

namespace detail {
void beginWait(RoutineState& state, WaitKind kind, float seconds, const std::function<bool()>* condition) {
    state.scheduler->beginWait(state, kind, seconds, condition);
}
}  // namespace detail

}  // namespace engine
