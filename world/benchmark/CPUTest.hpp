#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.hpp"
#include "world/benchmark/PerformanceTest.hpp"

namespace engine {
class BackgroundTasks;
}

namespace Game {

// Times a fixed batch of text and pattern work (that of the regex-redux
// benchmark) every physics step during DetectingTime: a mean batch of 0 ms
// scores 100, MaxLeadTime or more scores 0 or less.
class CPUTest : public PerformanceTest {
    ENGINE_TYPE(CPUTest)

public:
    static constexpr float point = 0.27f;
    static constexpr double MaxLeadTime = 50.0;  // ms
    // Batch size: the integer part of count × point jobs per step.
    int count = 100;

    // Batch times of this run, ms.
    std::vector<double> results;
    double lastTime = 0.0;
    double absLeadTime = 0.0;  // mean
    double minTime = 10000.0;
    double maxTime = 0.0;
    float countdown = 0.0f;
    bool running = false;

    CPUTest();
    CPUTest(const CPUTest& other);
    ~CPUTest() override;

    // The nine variant patterns of the benchmark.
    static std::vector<std::string> Variants();
    // Cuts the text into as many consecutive pieces as the device has
    // processors (at least one), the last piece taking the remainder.
    static std::vector<std::string> Chunks(const std::string& text);
    // The number of matches of each variant pattern in the piece, in order.
    static std::vector<int> CountRegexes(const std::string& piece);

    void Init() override;
    // Result = 100 − 2 × mean batch time; logged; ends the test.
    void EndTesting() override;
    void onPhysicsStep() override;

private:
    // One batch, timed by the caller.
    void RunBatch();
    // The replacement jobs run here, off the main thread, on a few workers;
    // nothing waits for their results.
    std::unique_ptr<engine::BackgroundTasks> workers;
};

}  // namespace Game
