// The game scene with the first district and the hero playing the shipped
// demo script through the on-screen controls, the input hub, the player and
// the camera rig, as `tools/run.sh` plays it.
//
// BM_GameDemo runs the whole demo once per iteration and reports how many
// simulated seconds pass per wall second (`x_real_time`) and the heap
// allocations of a steady frame (every demo frame after the first second of
// the scene; `allocs_per_frame`, and `frames_allocating`, how many of them
// allocated at all). Run it on one core: `taskset -c 0 build/bench/engine_bench
// --benchmark_filter=GameDemo`.
//
// BM_GameStartUpToFirstGameFrame times the start-up from the first frame of a
// fresh game that loads "Game" (the splash is not shown) to the end of the
// first frame the game scene is active, with the navigation bake the build
// shipped (the run is refused when the bake had to be made again).
//
// Both run from the repository's root, where resources/ is.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/InputScript.hpp"
#include "app/InputScriptPlayer.hpp"
#include "app/RunSummary.hpp"
#include "bench/AllocationCounter.hpp"
#include "content/city/District.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/time/Time.hpp"

namespace {

constexpr const char* kSettings = "resources/ProjectSettings.json";
constexpr const char* kDemo = "resources/Demo/HeroDemo.json";
constexpr float kDelta = 1.0f / 60.0f;
// The frames of the scene's first second are start-up, not steady frames.
constexpr float kSteadyAfter = 1.0f;
// A demo that does not end within this many frames is broken.
constexpr int kMaxFrames = 60 * 600;

std::unique_ptr<engine::Engine> makeGame() {
    engine::EngineOptions options;
    options.settings = engine::ProjectSettings::load(kSettings);
    options.seed = 1;
    return std::make_unique<engine::Engine>(std::move(options));
}

bool gameActive(const engine::Engine& game) {
    const engine::Scene* scene = game.scenes().activeScene();
    return scene && scene->name() == "Game";
}

void BM_GameDemo(benchmark::State& state) {
    if (!std::filesystem::exists(kSettings) || !std::filesystem::exists(kDemo)) {
        state.SkipWithError("run from the repository's root");
        return;
    }
    app::InputScriptFault fault;
    const std::optional<app::InputScript> script = app::loadInputScript(kDemo, fault);
    if (!script) {
        state.SkipWithError(("the demo script is refused: " + fault.text()).c_str());
        return;
    }
    bench::AllocationMeter meter;
    double simulated = 0.0;
    double wall = 0.0;
    std::int64_t steadyFrames = 0;
    std::int64_t framesAllocating = 0;
    int hits = 0;
    float distance = 0.0f;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<engine::Engine> game = makeGame();
        game->scenes().load("Game");
        app::InputScriptPlayer player(*script);
        app::RunSummary summary;
        state.ResumeTiming();
        bool failed = false;
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kMaxFrames && !player.ended() && !player.finished(); ++frame) {
            const bool steady = gameActive(*game) && player.time() >= kSteadyAfter;
            const std::uint64_t before = bench::allocationCount();
            if (steady) meter.start();
            game->step(kDelta);
            if (!player.afterFrame(*game, fault)) failed = true;
            summary.afterFrame(*game);
            if (steady) {
                meter.stop();
                ++steadyFrames;
                if (bench::allocationCount() != before) ++framesAllocating;
            }
            if (failed) break;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += static_cast<double>(game->time().now());
        state.PauseTiming();
        hits = summary.hitsGiven();
        distance = summary.distance();
        if (failed) {
            state.SkipWithError(("the demo could not be played: " + fault.text()).c_str());
            return;
        }
        game.reset();
        state.ResumeTiming();
    }
    state.counters["x_real_time"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["steady_frames"] = static_cast<double>(steadyFrames) / static_cast<double>(state.iterations());
    state.counters["frames_allocating"] =
        static_cast<double>(framesAllocating) / static_cast<double>(state.iterations());
    const bench::AllocationTotals total = meter.total();
    state.counters["allocs_per_frame"] =
        steadyFrames > 0 ? static_cast<double>(total.allocations) / static_cast<double>(steadyFrames) : 0.0;
    state.counters["hits"] = hits;
    state.counters["distance_m"] = distance;
}
BENCHMARK(BM_GameDemo)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_GameStartUpToFirstGameFrame(benchmark::State& state) {
    if (!std::filesystem::exists(kSettings)) {
        state.SkipWithError("run from the repository's root");
        return;
    }
    bool fromResources = true;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<engine::Engine> game = makeGame();
        state.ResumeTiming();
        game->scenes().load("Game");
        frames = 0;
        do {
            game->step(kDelta);
            ++frames;
        } while (!gameActive(*game) && frames < 600);
        game->step(kDelta);  // the game scene's first frame
        ++frames;
        state.PauseTiming();
        const content::city::District* district = content::city::District::Find();
        fromResources = fromResources && gameActive(*game) && district &&
                        district->NavMeshOrigin == engine::NavMeshOrigin::Resources;
        game.reset();
        state.ResumeTiming();
    }
    if (!fromResources) state.SkipWithError("the shipped bake was not used (rebuild to bake it)");
    state.counters["frames"] = frames;
}
BENCHMARK(BM_GameStartUpToFirstGameFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
