#pragma once
#include "engine/core/TypeRegistry.hpp"
#include "world/benchmark/PerformanceTest.hpp"

namespace Game {

// Counts the frames drawn during DetectingTime: MaxFps frames a second score
// 100, more score above 100.
class FpsTest : public PerformanceTest {
    ENGINE_TYPE(FpsTest)

public:
    float MaxFps = 58.0f;
    int frameCount = 0;
    // Sum and running mean of the instantaneous rates (1 / frame time).
    float sumFps = 0.0f;
    float meanFps = 0.0f;
    float countdown = 0.0f;
    bool running = false;

    void Init() override;
    // Result = frames counted ÷ DetectingTime × 100 ÷ MaxFps; ends the test.
    void EndTesting() override;
    void onUpdate() override;
};

}  // namespace Game
