// Navigation on a city-sized scene: a 1 km x 1 km ground with a 20 x 20 grid
// of 40 m blocks (400 buildings) parted by 10 m streets. Measures the bake,
// the load (building every tile), and path queries across the city; a
// steady path query must allocate nothing.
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
constexpr float kCitySize = kBlocksPerSide * kPitch;  // 1000 m
constexpr int kQueries = 1000;

void buildCity(engine::Scene& scene) {
    engine::GameObject& ground = scene.createObject("Ground");
    ground.setLayer(8);  // Walkable
    ground.transform().setPosition({kCitySize * 0.5f, -0.5f, kCitySize * 0.5f});
    ground.addComponent<engine::BoxCollider>().setSize({kCitySize, 1.0f, kCitySize});
    for (int z = 0; z < kBlocksPerSide; ++z) {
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
// the pitch), anywhere along it.
Vec3 streetPoint(engine::Random& random) {
    const float along = random.range(5.0f, kCitySize - 5.0f);
    const float line = static_cast<float>(random.range(1, kBlocksPerSide)) * kPitch;
    return random.range(0, 2) == 0 ? Vec3{line, 0.0f, along} : Vec3{along, 0.0f, line};
}

struct City {
    bench::BenchEngine host;
    engine::Navigation* nav = nullptr;
    engine::NavMeshSources sources;
    std::shared_ptr<const engine::NavMeshData> data;

    City() {
        auto module = std::make_unique<engine::Navigation>();
        nav = module.get();
        host.engine.addModule(std::move(module));
        buildCity(*host.scene);
        sources = engine::NavMeshSources::fromScene(*host.scene, nav->settings());
    }
};

City& city() {
    static City c;
    return c;
}

void BM_NavBakeCity(benchmark::State& state) {
    City& c = city();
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
BENCHMARK(BM_NavBakeCity)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NavBakeCitySingleThread(benchmark::State& state) {
    City& c = city();
    engine::NavMeshBakeOptions one;
    one.threads = 1;
    for (auto _ : state) benchmark::DoNotOptimize(engine::bakeNavMesh(c.sources, c.nav->settings().build, one));
}
BENCHMARK(BM_NavBakeCitySingleThread)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_NavLoadCity(benchmark::State& state) {
    City& c = city();
    if (!c.data)
        c.data = std::make_shared<const engine::NavMeshData>(*engine::bakeNavMesh(c.sources, c.nav->settings().build));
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
BENCHMARK(BM_NavLoadCity)->Unit(benchmark::kMillisecond)->Iterations(3);

// One path query per iteration between street points across the city, the
// same 1,000 pairs in turn.
void BM_NavPathQueryCity(benchmark::State& state) {
    City& c = city();
    if (!c.data)
        c.data = std::make_shared<const engine::NavMeshData>(*engine::bakeNavMesh(c.sources, c.nav->settings().build));
    c.nav->removeAllNavMeshes();
    c.nav->addNavMesh(c.data);
    engine::Random random(7);
    std::vector<std::pair<Vec3, Vec3>> pairs;
    for (int i = 0; i < kQueries; ++i) pairs.emplace_back(streetPoint(random), streetPoint(random));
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
        const engine::NavMeshPathStatus status = c.nav->calculatePath(from, to, engine::kAllNavAreas, path);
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
BENCHMARK(BM_NavPathQueryCity)->Unit(benchmark::kMicrosecond)->Iterations(kQueries);

}  // namespace
