#pragma once
#include "engine/event/Event.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// One measurement of the first-run benchmark. Init starts it; it ends by
// itself and then raises EndTestingEvent exactly once per Init with its score
// (usually 0 to 100).
class PerformanceTest : public engine::Behaviour {
public:
    bool IsEnd = false;
    // Its end counts for its group, but its result is not part of the score.
    bool IsNotReturnResults = false;
    // Planned duration, seconds.
    float DetectingTime = 3.0f;
    float Result = 0.0f;
    // CalcOfResults (result, test).
    engine::Event<float, PerformanceTest*> EndTestingEvent;

    virtual void Init() = 0;
    virtual float GetResult() { return Result; }
    virtual void EndTesting() = 0;
    // Marks the test ended and raises the event with the given values.
    void CallEndTestingEvent(float result, PerformanceTest* test);
};

}  // namespace Game
