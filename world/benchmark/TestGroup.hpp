#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"

namespace Game {

class PerformanceTest;

// Benchmark tests that run at the same time.
struct TestGroup {
    std::string Name;
    std::vector<engine::Ref<PerformanceTest>> PerformanceTests;
};

}  // namespace Game
