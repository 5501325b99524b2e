/*
 * Each function is a coroutine that suspends on engine waits and calls the given function before
 * or after them. The callables are taken by value, so they live in the coroutine's own frame and
 * outlast the caller's scope; anything they capture by reference has to outlive the routine.
 */
#include "foundation/time/DelayCallMaster.hpp"

#include <cstdint>
#include <limits>
#include <utility>

namespace KX_Library::Common {

namespace {

// The count passed to a repeating action, held at the largest int once an
// endless repeat has run that long.
int callIndex(std::int64_t calls) {
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    return static_cast<int>(calls < kMax ? calls : kMax);
}

}  // namespace

engine::Routine DelayCallMaster::WaitAndDoIE(float time, std::function<void()> OnComplete, bool isUsingUnscaleTime) {
    if (isUsingUnscaleTime) co_await engine::WaitRealSeconds{time};
    else co_await engine::WaitSeconds{time};
    if (OnComplete) OnComplete();
}

engine::Routine DelayCallMaster::RepeatCall(float timeRate, std::function<void(int)> action, bool isUsingUnscaleTime) {
    // The counter is 64-bit because the loop has no end: an int would overflow past 2147483647,
    // which is undefined, while callIndex just holds that value.
    for (std::int64_t calls = 0;; ++calls) {
        if (action) action(callIndex(calls));
        if (isUsingUnscaleTime) co_await engine::WaitRealSeconds{timeRate};
        else co_await engine::WaitSeconds{timeRate};
    }
}

engine::Routine DelayCallMaster::RepeatCall(float timeRate, std::function<void()> action, bool isUsingUnscaleTime) {
    for (;;) {
        if (action) action();
        if (isUsingUnscaleTime) co_await engine::WaitRealSeconds{timeRate};
        else co_await engine::WaitSeconds{timeRate};
    }
}

engine::Routine DelayCallMaster::RepeatCall(float timeRate, int callTimes, std::function<void(int)> action,
                                            bool isUsingUnscaleTime) {
    // With callTimes 3 and timeRate 2 the calls come at about 0, 2 and 4 seconds, and the routine
    // ends at about 6.
    for (int i = 0; i < callTimes; ++i) {
        if (action) action(i);
        if (isUsingUnscaleTime) co_await engine::WaitRealSeconds{timeRate};
        else co_await engine::WaitSeconds{timeRate};
    }
}

engine::Routine DelayCallMaster::WaitForEndOfFrame(std::function<void()> action) {
    co_await engine::WaitEndOfFrame{};
    if (action) action();
}

engine::Routine DelayCallMaster::WaitForFrame(std::function<void()> action, int frame) {
    for (int i = 0; i < frame; ++i) co_await engine::NextFrame{};
    if (action) action();
}

}  // namespace KX_Library::Common
