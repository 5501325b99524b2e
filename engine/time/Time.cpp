#include "engine/time/Time.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"

namespace engine {

float Time::real() const {
    if (!clock_) return unscaledNow_;
    return static_cast<float>(clock_->seconds() - clockStart_);
}

void Time::setFixedStep(float step) {
    if (!(step > 0.0f) || !std::isfinite(step)) {
        log::error("The fixed step must be a positive number of seconds.");
        return;
    }
    fixedStep_ = step;
}

void Time::setMaxDelta(float maxDelta) {
    if (!(maxDelta > 0.0f) || !std::isfinite(maxDelta)) {
        log::error("The maximum frame delta must be a positive number of seconds.");
        return;
    }
    maxDelta_ = maxDelta;
}

int Time::maxStepsPerFrame() const { return static_cast<int>(std::ceil(maxDelta_ / fixedStep_)); }

void Time::setScale(float scale) {
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        log::error("The time scale must be a finite number of at least 0.");
        return;
    }
    scale_ = scale;
}

void Time::setClock(const MonotonicClock* clock, double startSeconds) {
    clock_ = clock;
    clockStart_ = startSeconds;
}

void Time::beginFrame(float unscaledDelta) {
    if (!(unscaledDelta >= 0.0f) || !std::isfinite(unscaledDelta)) unscaledDelta = 0.0f;
    ++frame_;
    unscaledDelta_ = unscaledDelta;
    delta_ = std::min(unscaledDelta, maxDelta_) * scale_;
    now_ += delta_;
    sinceSceneLoad_ += delta_;
    unscaledNow_ += unscaledDelta;
    dspTime_ += static_cast<double>(unscaledDelta);
    accumulator_ += delta_;
}

// The accumulator holds scaled time not yet simulated. It is a float, like
// every clock here: with a frame delta equal to the fixed step, every frame
// runs exactly one step; other deltas drift by float rounding over long runs,
// which callers of interval timers must tolerate by one step.
int Time::takeDuePhysicsSteps() {
    int steps = 0;
    const int cap = maxStepsPerFrame();
    while (accumulator_ >= fixedStep_ && steps < cap) {
        accumulator_ -= fixedStep_;
        ++steps;
    }
    // Time beyond the cap is dropped, so one slow frame never snowballs.
    if (steps == cap && accumulator_ >= fixedStep_) accumulator_ = std::fmod(accumulator_, fixedStep_);
    return steps;
}

void Time::enterPhysicsStep() {
    fixedNow_ += fixedStep_;
    inPhysicsStep_ = true;
}

}  // namespace engine
