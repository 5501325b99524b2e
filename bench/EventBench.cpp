// Raising an event with 100 member-function listeners on live objects. A raise
// in which no listener is added or removed must allocate nothing.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "bench/AllocationCounter.hpp"
#include "engine/core/Object.hpp"
#include "engine/event/Event.hpp"

namespace {

class ScoreLabel final : public engine::Object {
public:
    std::string_view name() const override { return "ScoreLabel"; }
    void onScoreChanged(int score) { shown += score; }
    std::int64_t shown = 0;
};

constexpr int kListeners = 100;

void BM_EventRaise100Listeners(benchmark::State& state) {
    std::vector<std::unique_ptr<ScoreLabel>> labels;
    engine::Event<int> scoreChanged;
    for (int i = 0; i < kListeners; ++i) {
        labels.push_back(std::make_unique<ScoreLabel>());
        scoreChanged.add(*labels.back(), &ScoreLabel::onScoreChanged);
    }
    scoreChanged.raise(0);  // warm-up

    // One meter around the whole loop: a raise is short enough for a meter per
    // raise to show in its time, and the benchmark loop itself allocates nothing.
    bench::AllocationMeter meter;
    std::int64_t raises = 0;
    meter.start();
    for (auto _ : state) {
        scoreChanged.raise(1);
        ++raises;
    }
    meter.stop();
    for (const auto& label : labels) {
        if (label->shown != raises) {
            state.SkipWithError("a listener missed a raise");
            return;
        }
    }
    meter.report(state, "allocs_per_raise");
    state.SetItemsProcessed(raises * kListeners);
}

}  // namespace

BENCHMARK(BM_EventRaise100Listeners);
