// The sector grid of the city (10 x 10 sectors of 100 m) with a viewer
// driving round a loop at 30 m/s, so re-evaluations come every 0.29 s and
// cross sectors with the look-ahead on. A re-evaluation, with its two
// announcements to listeners, must allocate nothing.
#include <cmath>
#include <cstdint>
#include <span>

#include "bench/AllocationCounter.hpp"
#include "bench/BenchEngine.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "foundation/sectors/SectorManager.hpp"

namespace {

using Game::GlobalComponent::SectorManager;

// Drives round a circle of 350 m about the grid centre.
class LoopDriver final : public engine::Behaviour {
public:
    void onPhysicsStep() override {
        angle += speed / radius * engine::Engine::current().time().delta();
        transform().setPosition({radius * std::cos(angle), 0.0f, radius * std::sin(angle)});
    }
    float speed = 30.0f;
    float radius = 350.0f;
    float angle = 0.0f;
};

// A sector listener as the spawners have one: keeps a count per sector.
class SectorCounter final : public engine::Behaviour {
public:
    void OnActivate(std::span<const int> sectors) {
        for (int s : sectors) ++active[s];
        ++announcements;
    }
    void OnDeactivate(std::span<const int> sectors) {
        for (int s : sectors) --active[s];
        ++announcements;
    }
    int active[100] = {};
    std::int64_t announcements = 0;
};

void BM_SectorGridReevaluationsOfAMovingViewer(benchmark::State& state) {
    bench::BenchEngine host;
    engine::GameObject& viewer = host.scene->createObject("Viewer");
    viewer.transform().setPosition({350.0f, 0.0f, 0.0f});
    viewer.addComponent<LoopDriver>();
    engine::GameObject& grid = host.scene->createObject("Grid");
    grid.setActive(false);
    SectorManager& manager = grid.addComponent<SectorManager>();
    manager.dynamicWorldCenter = engine::Ref<engine::Transform>(&viewer.transform());
    grid.setActive(true);
    SectorCounter& counter = host.scene->createObject("Spawner").addComponent<SectorCounter>();
    manager.AddOnActivateListener(counter, &SectorCounter::OnActivate);
    manager.AddOnDeactivateListener(counter, &SectorCounter::OnDeactivate);
    host.frames(500);  // warm-up: a quarter of the loop

    bench::AllocationMeter meter;
    const std::int64_t before = counter.announcements;
    std::int64_t frames = 0;
    for (auto _ : state) {
        meter.start();
        host.engine.step(bench::kFrameDelta);
        meter.stop();
        ++frames;
    }
    if (counter.announcements == before && frames > 200) {
        state.SkipWithError("the viewer crossed no sector");
        return;
    }
    meter.report(state, "allocs_per_frame");
    state.counters["announcements"] =
        benchmark::Counter(static_cast<double>(counter.announcements - before), benchmark::Counter::kAvgIterations);
    if (meter.total().allocations != 0) state.SkipWithError("a re-evaluation allocated");
}

}  // namespace

BENCHMARK(BM_SectorGridReevaluationsOfAMovingViewer)->Unit(benchmark::kMicrosecond);
