#pragma once
#include <functional>

#include "engine/routine/Routine.hpp"

namespace KX_Library::Common {

// Routines that call something later, at a fixed interval, or after some
// frames. They are only built here: the caller starts one on a behaviour of
// its own (behaviour.startRoutine(...)), and stopping that routine, or the
// behaviour's object leaving the active hierarchy or being destroyed, is the
// only cancellation.
//
// The first step runs inside startRoutine, so the repeating forms make their
// first call at once. Each interval is a fresh wait of scaled seconds (held
// while the time scale is 0), or of real seconds when isUsingUnscaleTime.
// An empty callback is skipped; the routine still waits and counts as if it
// had been called.
class DelayCallMaster {
public:
    // Waits `time` seconds, then calls OnComplete once and ends.
    static engine::Routine WaitAndDoIE(float time, std::function<void()> OnComplete, bool isUsingUnscaleTime = false);

    // Calls action(0) at once, then action(1) after timeRate, and so on without
    // end; the argument is the number of calls made before this one.
    static engine::Routine RepeatCall(float timeRate, std::function<void(int)> action, bool isUsingUnscaleTime = false);
    // Calls action at once, then again after every timeRate, without end.
    static engine::Routine RepeatCall(float timeRate, std::function<void()> action, bool isUsingUnscaleTime = false);
    // Calls action(0), ..., action(callTimes - 1): one at once and one after
    // each timeRate; after the last call waits one more timeRate, then ends.
    // callTimes 0 or less makes no call and ends in the first step.
    static engine::Routine RepeatCall(float timeRate, int callTimes, std::function<void(int)> action,
                                      bool isUsingUnscaleTime = false);

    // Waits for the end of the current frame (after rendering), calls action, ends.
    static engine::Routine WaitForEndOfFrame(std::function<void()> action);
    // Lets `frame` frames pass, then calls action and ends; 0 or less calls it
    // in the first step, in the caller's frame.
    static engine::Routine WaitForFrame(std::function<void()> action, int frame = 1);
};

}  // namespace KX_Library::Common
