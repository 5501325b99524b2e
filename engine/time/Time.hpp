#pragma once
#include <cstdint>

namespace engine {

// A monotonic clock in seconds, read by `Time::real`. The headless host's
// default advances only when the host steps a frame, so runs repeat exactly;
// tests may inject one and move it mid-frame.
class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    virtual double seconds() const = 0;
};

// A clock that moves only when told to.
class ManualClock final : public MonotonicClock {
public:
    double seconds() const override { return now_; }
    void advance(double seconds) { now_ += seconds; }
    void set(double seconds) { now_ = seconds; }

private:
    double now_ = 0.0;
};

// The frame clocks, in 32-bit floats (the DSP clock in double).
//
// Inside a physics step, and in the trigger and contact callbacks, `delta()`
// reads the fixed step and `now()` the fixed time. At scale 0 the scaled
// delta is 0, so scaled waits, delayed calls and tweens hold while unscaled
// time goes on. A new scale applies from the next frame.
class Time {
public:
    float now() const { return inPhysicsStep_ ? fixedNow_ : now_; }
    float sinceSceneLoad() const { return sinceSceneLoad_; }
    float delta() const { return inPhysicsStep_ ? fixedStep_ : delta_; }
    float unscaledDelta() const { return unscaledDelta_; }
    float unscaledNow() const { return unscaledNow_; }
    // Seconds since start-up on the monotonic clock (moves within a frame
    // when the clock does).
    float real() const;
    float fixedNow() const { return fixedNow_; }
    float fixedStep() const { return fixedStep_; }
    void setFixedStep(float step);
    float maxDelta() const { return maxDelta_; }
    void setMaxDelta(float maxDelta);
    // The most physics steps one frame runs: ceil(maxDelta / fixedStep).
    int maxStepsPerFrame() const;
    std::uint64_t frame() const { return frame_; }
    float scale() const { return scale_; }
    void setScale(float scale);
    double dspTime() const { return dspTime_; }
    bool inPhysicsStep() const { return inPhysicsStep_; }

    // --- driven by the host's frame loop ---
    void setClock(const MonotonicClock* clock, double startSeconds);
    // Starts frame `frame()+1` with the given unscaled delta.
    void beginFrame(float unscaledDelta);
    // How many physics steps are due this frame (consumes them from the accumulator).
    int takeDuePhysicsSteps();
    void enterPhysicsStep();
    void leavePhysicsStep() { inPhysicsStep_ = false; }
    void restartSceneClock() { sinceSceneLoad_ = 0.0f; }

private:
    const MonotonicClock* clock_ = nullptr;
    double clockStart_ = 0.0;
    float now_ = 0.0f;
    float sinceSceneLoad_ = 0.0f;
    float delta_ = 0.0f;
    float unscaledDelta_ = 0.0f;
    float unscaledNow_ = 0.0f;
    float fixedNow_ = 0.0f;
    float fixedStep_ = 0.02f;
    float maxDelta_ = 1.0f / 3.0f;
    float accumulator_ = 0.0f;
    float scale_ = 1.0f;
    double dspTime_ = 0.0;
    std::uint64_t frame_ = 0;
    bool inPhysicsStep_ = false;
};

}  // namespace engine
