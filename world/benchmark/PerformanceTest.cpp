/*
 * Marks a test ended before telling the listeners, since EndTest reads IsEnd during the call.
 */
#include "world/benchmark/PerformanceTest.hpp"

namespace Game {

void PerformanceTest::CallEndTestingEvent(float result, PerformanceTest* test) {
    IsEnd = true;
    EndTestingEvent.raise(result, test);
}

}  // namespace Game
