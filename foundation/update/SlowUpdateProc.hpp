#pragma once
#include <functional>

namespace Game::GlobalComponent {

// An interval timer that its owner steps once per physics step and that calls
// the owner's callback once per interval. There is no central scheduler: each
// owner makes its timers when it wakes and steps them from onPhysicsStep.
//
// The first step calls at once; after each call the time left grows by the
// interval (the overshoot of the step is carried, not dropped), so the average
// period equals the interval and the callback runs at most once per step.
//
// The countdown is kept in 32-bit floats, like the engine's clocks. Subtracting
// a step that has no exact binary form (0.02 s) leaves a tiny remainder, so a
// call can land one step late: a 0.6 s timer at 0.02 s steps calls at steps 1,
// 32, 62, ... rather than 1, 31, 61. Steps that are exact binary fractions
// (1/64 s) give exact periods. We keep float32 on purpose, to match the
// engine's time arithmetic bit for bit.
class SlowUpdateProc {
public:
    using SlowUpdateDelegate = std::function<void()>;

    // The time left starts at 0, so the first step calls.
    SlowUpdateProc(SlowUpdateDelegate slowUpdate, float updateTime);

    // One physics step: calls when the time left is at or below 0 (then adds
    // the interval, read after the call returns), then subtracts the engine's
    // delta (the fixed step inside a physics step). An exception from the
    // callback leaves the time left untouched, so the next step calls again.
    void ProceedOnFixedUpdate();
    // The same step with an explicit delta, for owners stepped outside the
    // engine's physics step.
    void ProceedOnFixedUpdate(float deltaTime);

    // Inside the callback: the time since the previous call (interval plus the
    // overshoot of this step).
    float DeltaTime() const { return updateTime - updateCurrentTime; }

    float UpdateTime() const { return updateTime; }
    void SetUpdateTime(float value) { updateTime = value; }

    SlowUpdateDelegate slowUpdate;
    float updateTime = 0.0f;
    float updateCurrentTime = 0.0f;  // time left until the next call
};

}  // namespace Game::GlobalComponent
