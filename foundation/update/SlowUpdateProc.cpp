/*
 * Counts an interval down by each step's delta and calls back once it is used up; both step
 * overloads share one countdown.
 */
#include "foundation/update/SlowUpdateProc.hpp"

#include <utility>

#include "engine/host/Engine.hpp"
#include "engine/time/Time.hpp"

namespace Game::GlobalComponent {

SlowUpdateProc::SlowUpdateProc(SlowUpdateDelegate slowUpdate_, float updateTime_)
    : slowUpdate(std::move(slowUpdate_)), updateTime(updateTime_) {}

void SlowUpdateProc::ProceedOnFixedUpdate() { ProceedOnFixedUpdate(engine::Engine::current().time().delta()); }

void SlowUpdateProc::ProceedOnFixedUpdate(float deltaTime) {
    if (updateCurrentTime <= 0.0f) {
        if (slowUpdate) slowUpdate();
        // Adding instead of assigning keeps the overshoot: -0.25 left plus a 1.0 interval gives
        // 0.75.
        updateCurrentTime += updateTime;
    }
    updateCurrentTime -= deltaTime;
}

}  // namespace Game::GlobalComponent
