// Navigation on a city-sized scene: per unit of population a 1 km x 1 km
// ground with a 20 x 20 grid of 40 m blocks (400 buildings) parted by 10 m
// streets; a population of 2 doubles the city along z (2 km, 800 buildings).
// Measures the bake, the load (building every tile), and path queries across
// the city; a steady path query must allocate nothing. The argument is the
// population, so growth reads as a ratio.
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.hpp"
#include "bench/BenchEngine.hpp"
#include "engine/math/Random.hpp"
#include "engine/navigation/NavMeshBaker.hpp"
#include "engine/navigation/NavMeshSources.hpp"
#include "engine/navigation/Navigation.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/scene/Transform.hpp"

namespace {

using engine::Vec3;

constexpr int kBlocksPerSide = 20;
constexpr float kPitch = 50.0f;  // block plus street
constexpr float kBlock = 40.0f;
constexpr float kCitySize = kBlocksPerSide * kPitch;  // 1000 m along x, and per unit of population along z
constexpr int kQueries = 1000;

void buildCity(engine::Scene& scene, int population) {
    const int rows = kBlocksPerSide * population;
    const float depth = kCitySize * static_cast<float>(population);
    engine::GameObject& ground = scene.createObject("Ground");
    ground.setLayer(8);  // Walkable
    ground.transform().setPosition({kCitySize * 0.5f, -0.5f, depth * 0.5f});
    ground.addComponent<engine::BoxCollider>().setSize({kCitySize, 1.0f, depth});
    for (int z = 0; z < rows; ++z) {
        for (int x = 0; x < kBlocksPerSide; ++x) {
            engine::GameObject& b = scene.createObject("Block");
            b.setLayer(10);  // SimpleStaticObject: blocks, never walked on
            const float cx = static_cast<float>(x) * kPitch + kPitch * 0.5f;
            const float cz = static_cast<float>(z) * kPitch + kPitch * 0.5f;
            b.transform().setPosition({cx, 10.0f, cz});
            b.addComponent<engine::BoxCollider>().setSize({kBlock, 20.0f, kBlock});
        }
    }
}

// A point in the middle of a street: on a street line (x or z a multiple of
// the pitch), anywhere along it, anywhere in the city.
Vec3 streetPoint(engine::Random& random, int population) {
    const int rows = kBlocksPerSide * population;
    const float depth = kCitySize * static_cast<float>(population);
    if (random.range(0, 2) == 0) {
        const float line = static_cast<float>(random.range(1, kBlocksPerSide)) * kPitch;
        return {line, 0.0f, random.range(5.0f, depth - 5.0f)};
    }
    const float line = static_cast<float>(random.range(1, rows)) * kPitch;
    return {random.range(5.0f, kCitySize - 5.0f), 0.0f, line};
}

struct City {
    bench::BenchEngine host;
    engine::Navigation* nav = nullptr;
    engine::NavMeshSources sources;
    std::shared_ptr<const engine::NavMeshData> data;
    int population = 1;

    explicit City(int population_) : population(population_) {
        auto module = std::make_unique<engine::Navigation>();
        nav = module.get();
        host.engine.addModule(std::move(module));
        buildCity(*host.scene, population);
        sources = engine::NavMeshSources::fromScene(*host.scene, nav->settings());
    }

    // The city's bake, made on first use.
    const std::shared_ptr<const engine::NavMeshData>& baked() {
        if (!data)
            data = std::make_shared<const engine::NavMeshData>(*engine::bakeNavMesh(sources, nav->settings().build));
        return data;
    }
};

void BM_NavBakeCity(benchmark::State& state) {
    City c(static_cast<int>(state.range(0)));
    std::size_t layers = 0;
    for (auto _ : state) {
        auto data = engine::bakeNavMesh(c.sources, c.nav->settings().build);
        if (!data) {
            state.SkipWithError("bake failed");
            return;
        }
        layers = data->layers.size();
        if (!c.data) c.data = std::make_shared<const engine::NavMeshData>(std::move(*data));
    }
    state.counters["tiles"] = static_cast<double>(c.data->tilesX * c.data->tilesZ);
    state.counters["layers"] = static_cast<double>(layers);
    state.counters["kib"] = static_cast<double>(c.data->toBytes().size()) / 1024.0;
}
BENCHMARK(BM_NavBakeCity)->Arg(1)->Arg(2)->ArgName("population")->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NavBakeCitySingleThread(benchmark::State& state) {
    City c(1);
    engine::NavMeshBakeOptions one;
    one.threads = 1;
    for (auto _ : state) benchmark::DoNotOptimize(engine::bakeNavMesh(c.sources, c.nav->settings().build, one));
}
BENCHMARK(BM_NavBakeCitySingleThread)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_NavLoadCity(benchmark::State& state) {
    City c(static_cast<int>(state.range(0)));
    c.baked();
    for (auto _ : state) {
        const int id = c.nav->addNavMesh(c.data);
        if (id == 0) {
            state.SkipWithError("load failed");
            return;
        }
        state.PauseTiming();
        c.nav->removeNavMesh(id);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NavLoadCity)->Arg(1)->Arg(2)->ArgName("population")->Unit(benchmark::kMillisecond)->Iterations(3);

// The measured query, apart from the warm-up ones (see count_instructions.sh).
[[gnu::noinline]] engine::NavMeshPathStatus measuredPathQuery(engine::Navigation& nav, Vec3 from, Vec3 to,
                                                              engine::NavMeshPath& path) {
    return nav.calculatePath(from, to, engine::kAllNavAreas, path);
}

// One path query per iteration between street points across the city, the
// same 1,000 pairs in turn.
void BM_NavPathQueryCity(benchmark::State& state) {
    City c(static_cast<int>(state.range(0)));
    c.nav->addNavMesh(c.baked());
    engine::Random random(7);
    std::vector<std::pair<Vec3, Vec3>> pairs;
    for (int i = 0; i < kQueries; ++i)
        pairs.emplace_back(streetPoint(random, c.population), streetPoint(random, c.population));
    engine::NavMeshPath path;
    // Warm-up: the path's storage grows to the longest path once.
    for (const auto& [from, to] : pairs) c.nav->calculatePath(from, to, engine::kAllNavAreas, path);

    bench::AllocationMeter meter;
    std::size_t i = 0, complete = 0, queries = 0;
    double corners = 0.0, length = 0.0;
    for (auto _ : state) {
        const auto& [from, to] = pairs[i];
        i = (i + 1) % pairs.size();
        meter.start();
        const engine::NavMeshPathStatus status = measuredPathQuery(*c.nav, from, to, path);
        meter.stop();
        ++queries;
        complete += status == engine::NavMeshPathStatus::Complete;
        corners += static_cast<double>(path.corners.size());
        length += path.length();
    }
    meter.report(state, "allocs_per_query");
    state.counters["complete_share"] = static_cast<double>(complete) / static_cast<double>(queries);
    state.counters["corners"] = corners / static_cast<double>(queries);
    state.counters["path_m"] = length / static_cast<double>(queries);
}
BENCHMARK(BM_NavPathQueryCity)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("population")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kQueries);

}  // namespace
