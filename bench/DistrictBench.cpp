// The first district of the city: generating its layout, baking its
// navigation mesh (what the build-time tool does), and the game scene's
// start-up with the shipped bake: from the request to load "Game" to the end
// of its first frame (the district built, its bake's hash checked and the
// mesh loaded). Run from the repository's root, where resources/ is.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "content/city/District.hpp"
#include "content/city/DistrictBuilder.hpp"
#include "content/city/DistrictGenerator.hpp"
#include "content/city/DistrictNavMesh.hpp"
#include "engine/host/Engine.hpp"
#include "engine/navigation/NavMeshBaker.hpp"
#include "engine/navigation/Navigation.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/World.hpp"

namespace {

using namespace content::city;

constexpr const char* kSettings = "resources/ProjectSettings.json";

void BM_DistrictGenerate(benchmark::State& state) {
    const DistrictParameters parameters;
    std::size_t buildings = 0;
    for (auto _ : state) {
        const DistrictLayout layout = GenerateDistrict(parameters);
        buildings = layout.buildings.size();
        benchmark::DoNotOptimize(layout.ground.data());
    }
    state.counters["buildings"] = static_cast<double>(buildings);
}
BENCHMARK(BM_DistrictGenerate)->Unit(benchmark::kMicrosecond);

void BM_DistrictBuildScene(benchmark::State& state) {
    const DistrictLayout layout = GenerateDistrict(DistrictParameters{});
    engine::Engine host;
    int n = 0;
    for (auto _ : state) {
        engine::Scene& scene = host.world().createScene("District " + std::to_string(n++), -1, {});
        BuildDistrict(scene, layout);
        state.PauseTiming();
        host.world().clearScenes({&scene});
        host.world().dropScene(scene);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DistrictBuildScene)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DistrictBake(benchmark::State& state) {
    engine::Engine host;
    engine::Scene& scene = host.world().createScene("District", -1, {});
    engine::GameObject& root = BuildDistrict(scene, GenerateDistrict(DistrictParameters{}));
    const engine::NavigationSettings& settings = engine::navigation().settings();
    const engine::NavMeshSources sources = DistrictNavMeshSources(root, settings);
    engine::NavMeshBakeOptions options;
    options.threads = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(engine::bakeNavMesh(sources, settings.build, options));
    state.counters["triangles"] = static_cast<double>(sources.triangleCount());
}
BENCHMARK(BM_DistrictBake)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

// A fresh game each iteration (made outside the timing): load "Game", run
// the frame that builds it and the scene's first frame.
void BM_GameSceneStartUpFromTheShippedBake(benchmark::State& state) {
    if (!std::filesystem::exists(kSettings)) {
        state.SkipWithError("run from the repository's root");
        return;
    }
    bool fromResources = true;
    for (auto _ : state) {
        state.PauseTiming();
        engine::EngineOptions options;
        options.settings = engine::ProjectSettings::load(kSettings);
        auto game = std::make_unique<engine::Engine>(std::move(options));
        state.ResumeTiming();
        game->scenes().load("Game");
        game->step(1.0f / 60.0f);
        game->step(1.0f / 60.0f);
        state.PauseTiming();
        const District* district = District::Find();
        fromResources = fromResources && district && district->NavMeshOrigin == engine::NavMeshOrigin::Resources;
        game.reset();
        state.ResumeTiming();
    }
    if (!fromResources) state.SkipWithError("the shipped bake was not used (rebuild to bake it)");
}
BENCHMARK(BM_GameSceneStartUpFromTheShippedBake)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
