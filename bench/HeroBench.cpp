// Heroes from the hero template on a flat ground: the set-up of one hero
// (a copy of the template and its initialiser: driver, player, stats, sensor)
// and a frame of 50 heroes standing (their bodies, sensors, animators and the
// physics). A steady frame must allocate nothing.
//
// Run from the repository root: the template reads the hero's animator
// controller and the upgrade list from resources/.
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.hpp"
#include "bench/BenchEngine.hpp"
#include "content/hero/HeroTemplate.hpp"
#include "engine/physics/CollisionMesh.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerDieManager.hpp"
#include "player/body/PlayerInitializer.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"

namespace {

constexpr int kHeroes = 50;
// Few enough that the frame can be counted under callgrind in minutes.
constexpr int kStandingFrames = 200;
constexpr int kSettleFrames = 100;
constexpr float kSpacing = 3.0f;

// The ground and the scene-wide managers, as the game scene has them.
void buildStage(bench::BenchEngine& host) {
    engine::GameObject& ground = host.scene->createObject("Ground");
    ground.setLayer(host.engine.settings().layerFromName("Walkable"));
    auto quad = std::make_shared<engine::CollisionMesh>();
    const float h = 200.0f;
    quad->vertices = {{-h, 0.0f, -h}, {-h, 0.0f, h}, {h, 0.0f, h}, {h, 0.0f, -h}};
    quad->indices = {0, 1, 2, 0, 2, 3};
    ground.addComponent<engine::MeshCollider>().setMesh(quad);
    engine::GameObject& managers = host.scene->createObject("Managers");
    managers.addComponent<Game::GlobalComponent::PoolManager>();
    managers.addComponent<Game::PlayerDieManager>();
    managers.addComponent<Game::PlayerInteractionsManager>();
}

engine::Vec3 placeOf(int i) {
    return {static_cast<float>(i % 10) * kSpacing, 0.0f, static_cast<float>(i / 10) * kSpacing};
}

// A copy of the template at the place, set up by its own initialiser.
Game::Player* setUpHero(bench::BenchEngine& host, const engine::GameObject& hero, int i) {
    engine::GameObject& body = host.world().instantiate(hero, placeOf(i), engine::Quat::identity());
    if (Game::PlayerInitializer* initializer = body.get<Game::PlayerInitializer>()) initializer->Initialaize();
    return body.get<Game::Player>();
}

void BM_HeroSetUp(benchmark::State& state) {
    double seconds = 0.0;
    std::int64_t heroes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto host = std::make_unique<bench::BenchEngine>();
        buildStage(*host);
        const engine::GameObject* hero = host->world().templateObject(content::hero::kHeroTemplate);
        if (!hero) {
            state.SkipWithError("the hero template is not registered");
            return;
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kHeroes; ++i) benchmark::DoNotOptimize(setUpHero(*host, *hero, i));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        heroes += kHeroes;
        state.PauseTiming();
        host.reset();
        state.ResumeTiming();
    }
    state.counters["setup_us_per_hero"] = seconds * 1e6 / static_cast<double>(heroes);
}

void BM_FiftyHeroesStanding(benchmark::State& state) {
    bench::BenchEngine host;
    buildStage(host);
    const engine::GameObject* hero = host.world().templateObject(content::hero::kHeroTemplate);
    if (!hero) {
        state.SkipWithError("the hero template is not registered");
        return;
    }
    std::vector<Game::Player*> players;
    for (int i = 0; i < kHeroes; ++i) players.push_back(setUpHero(host, *hero, i));
    host.frames(kSettleFrames);

    bench::AllocationMeter meter;
    std::int64_t frames = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        meter.start();
        host.measuredFrame();
        meter.stop();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }

    // Standing means on the ground where they were put, every one of them alive.
    for (int i = 0; i < kHeroes; ++i) {
        const Game::Player* p = players[static_cast<std::size_t>(i)];
        const engine::Vec3 at = p ? p->transform().position() : engine::Vec3{};
        if (!p || p->Dead || engine::distance(at, placeOf(i)) > 0.05f) {
            state.SkipWithError("a hero did not stay standing where he was put");
            return;
        }
    }
    meter.report(state, "allocs_per_frame");
    state.counters["heroes"] = kHeroes;
    state.counters["step_us_per_hero"] = seconds * 1e6 / (static_cast<double>(frames) * kHeroes);
    state.SetItemsProcessed(frames * kHeroes);
    if (meter.total().bulletBlocks != 0) state.SkipWithError("a steady frame made the physics library allocate");
}

}  // namespace

BENCHMARK(BM_HeroSetUp)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FiftyHeroesStanding)->Unit(benchmark::kMicrosecond)->Iterations(kStandingFrames);
