// Sixty pedestrians from their template walking a sidewalk graph and ten
// gang members knocked over again and again, lying as ragdolls, getting up
// and handed back, on a flat ground, for 1,500 steps of one physics step
// each. The district generator bakes no sidewalk graph yet, so the walk is
// on a graph made here: the sidewalks of a 6 x 6 grid of 30 m blocks, two
// lanes a direction with a 1.5 m spacer.
//
// Per step: the frame's time, the physics simulation's time within it, and
// the rest (the NPCs' behaviours, controllers, animators, ragdolls and
// wake-ups: nothing else lives in the scene) per NPC; allocations per step
// over all steps, over the steps in which no one was knocked over or stood
// up, and over 500 steps of walking alone once every gang member stands.
//
// Run from the repository root: the templates read resources/.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.hpp"
#include "bench/BenchEngine.hpp"
#include "city/npc/HumanoidNPC.hpp"
#include "city/npc/HumanoidStatusNPC.hpp"
#include "city/npc/PedestrianHumanoidController.hpp"
#include "city/roads/RoadMap.hpp"
#include "city/traffic/TrafficManager.hpp"
#include "content/hero/HeroTemplate.hpp"
#include "content/npc/NpcTemplates.hpp"
#include "engine/host/EngineModule.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/pools/PoolManager.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPedestrians = 60;
constexpr int kRagdolls = 10;
constexpr int kSteps = 1'500;
constexpr int kSettleSteps = 100;
constexpr int kGrid = 6;
constexpr float kBlock = 30.0f;

double physicsSeconds = 0.0;
Clock::time_point animated;
bool measuring = false;

// Added after the engine's own modules: its animate hook runs just before the
// simulation, its simulate hook just after.
class SimulationSpan : public engine::EngineModule {
public:
    void onPhysicsAnimate(engine::Engine&) override { animated = Clock::now(); }
    void onPhysicsSimulate(engine::Engine&) override {
        if (measuring) physicsSeconds += std::chrono::duration<double>(Clock::now() - animated).count();
    }
};

Game::RoadMap gridSidewalks() {
    Game::RoadMap map;
    const auto index = [](int i, int j) { return i + j * kGrid; };
    for (int j = 0; j < kGrid; ++j)
        for (int i = 0; i < kGrid; ++i) {
            Game::RoadMapPoint p;
            p.Point = {-75.0f + kBlock * static_cast<float>(i), 0.0f, -75.0f + kBlock * static_cast<float>(j)};
            p.LineCount = 2;
            if (i > 0) p.links.push_back({index(i - 1, j), 1.5f});
            if (i < kGrid - 1) p.links.push_back({index(i + 1, j), 1.5f});
            if (j > 0) p.links.push_back({index(i, j - 1), 1.5f});
            if (j < kGrid - 1) p.links.push_back({index(i, j + 1), 1.5f});
            map.Points.push_back(p);
        }
    return map;
}

void BM_NpcSixtyPedestriansAndTenRagdolls(benchmark::State& state) {
    bench::BenchEngine host;
    engine::GameObject& ground = host.scene->createObject("Ground");
    ground.setLayer(host.engine.settings().layerFromName("Walkable"));
    ground.transform().setPosition({0.0f, -0.5f, 0.0f});
    ground.addComponent<engine::BoxCollider>().setSize({400.0f, 1.0f, 400.0f});
    const Game::RoadMap map = gridSidewalks();
    engine::GameObject& managers = host.scene->createObject("Managers");
    Game::GlobalComponent::PoolManager& pools = managers.addComponent<Game::GlobalComponent::PoolManager>();
    managers.addComponent<Game::TrafficManager>().m_RoadMapPedestrian = &map;

    engine::World& world = host.world();
    const engine::GameObject* male = world.templateObject(content::npc::kPedestrianMale);
    const engine::GameObject* female = world.templateObject(content::npc::kPedestrianFemale);
    const engine::GameObject* gang = world.templateObject(content::npc::kGangMember);
    if (!male || !female || !gang) {
        state.SkipWithError("the NPC templates are not registered");
        return;
    }
    // Every pool a few objects beyond what is taken, so that none runs dry
    // and refills while measured.
    pools.InitPoolingPrefab(*male, kPedestrians / 2 + 4);
    pools.InitPoolingPrefab(*female, kPedestrians / 2 + 4);
    pools.InitPoolingPrefab(*gang, kRagdolls + 4);
    pools.InitPoolingPrefab(*world.templateObject(content::npc::kNpcRagdoll), kRagdolls + 4);
    pools.InitPoolingPrefab(*world.templateObject(content::hero::kRagdollWakeUperTemplate), kRagdolls + 4);
    pools.InitPoolingPrefab(*world.templateObject(content::npc::kPedestrianController), kPedestrians + 4);
    pools.InitPoolingPrefab(*world.templateObject(content::npc::kSimpleController), kRagdolls + 4);

    engine::Random random(7);
    std::vector<Game::PedestrianHumanoidController*> walkers;
    for (int n = 0; n < kPedestrians; ++n) {
        const int from = random.range(0, map.Count());
        const auto& links = map.Points[static_cast<std::size_t>(from)].links;
        const int to = links[static_cast<std::size_t>(random.range(0, static_cast<int>(links.size())))].index;
        const engine::Vec3 a = map.Points[static_cast<std::size_t>(from)].Point;
        const engine::Vec3 b = map.Points[static_cast<std::size_t>(to)].Point;
        const engine::Vec3 at = a + (b - a) * random.range(0.1f, 0.9f);
        engine::GameObject& o = pools.GetFromPool(n % 2 ? *female : *male, at, engine::Quat::identity());
        auto* walker =
            dynamic_cast<Game::PedestrianHumanoidController*>(o.get<Game::HumanoidNPC>()->CurrentController());
        if (!walker) {
            state.SkipWithError("a pedestrian got no pedestrian controller");
            return;
        }
        walker->InitPedestrianPath(map, from, to, random.range(1, 3));
        walkers.push_back(walker);
    }
    std::vector<Game::HumanoidStatusNPC*> fallers;
    for (int n = 0; n < kRagdolls; ++n) {
        const engine::Vec3 at{-90.0f + 20.0f * static_cast<float>(n), 0.0f, 95.0f};
        fallers.push_back(pools.GetFromPool(*gang, at, engine::Quat::identity()).get<Game::HumanoidStatusNPC>());
    }
    // Each standing gang member falls again; it gets up by itself.
    int swaps = 0;
    const auto knockOver = [&] {
        for (Game::HumanoidStatusNPC* s : fallers)
            if (s->gameObject().activeSelf() && !s->currentRagdoll) {
                s->Health.Setup();
                s->ReplaceOnRagdoll(true);
                ++swaps;
            }
    };
    host.engine.addModule(std::make_unique<SimulationSpan>());
    for (int s = 0; s < kSettleSteps; ++s) {
        knockOver();
        host.frames(1);
    }

    bench::AllocationMeter all;
    bench::AllocationMeter quiet;
    std::int64_t steps = 0;
    std::int64_t quietSteps = 0;
    int getUps = 0;
    double frameSeconds = 0.0;
    physicsSeconds = 0.0;
    for (auto _ : state) {
        measuring = true;
        for (int s = 0; s < kSteps; ++s) {
            const int before = swaps;
            const auto start = Clock::now();
            all.start();
            knockOver();
            host.engine.step(bench::kFrameDelta);
            all.stop();
            frameSeconds += std::chrono::duration<double>(Clock::now() - start).count();
            int standing = 0;
            for (const Game::HumanoidStatusNPC* f : fallers) standing += f->gameObject().activeSelf() ? 1 : 0;
            getUps += standing;  // each stood up this step: knocked over before the step
            // No one was knocked over and no one stood up: one more step,
            // not timed, to count what steady walking and lying allocate.
            if (swaps == before && standing == 0) {
                measuring = false;
                quiet.start();
                host.engine.step(bench::kFrameDelta);
                quiet.stop();
                measuring = true;
                ++quietSteps;
            }
            ++steps;
        }
        measuring = false;
    }
    // Then the gang members stay up once they stand: walking alone.
    for (int s = 0; s < 1'000; ++s) {
        bool allUp = true;
        for (const Game::HumanoidStatusNPC* f : fallers) allUp = allUp && f->gameObject().activeSelf();
        if (allUp) break;
        host.frames(1);
    }
    bench::AllocationMeter walkingOnly;
    constexpr int kWalkSteps = 500;
    walkingOnly.start();
    host.frames(kWalkSteps);
    walkingOnly.stop();
    int walking = 0;
    for (const auto* w : walkers) walking += w->IsMoving() ? 1 : 0;
    const double n = static_cast<double>(steps);
    const double npcs = kPedestrians + kRagdolls;
    state.counters["frame_us"] = frameSeconds * 1e6 / n;
    state.counters["physics_step_us"] = physicsSeconds * 1e6 / n;
    state.counters["npc_us_per_npc_step"] = (frameSeconds - physicsSeconds) * 1e6 / (n * npcs);
    state.counters["allocs_per_step"] = static_cast<double>(all.total().allocations) / n;
    state.counters["allocs_per_steady_step"] =
        quietSteps > 0 ? static_cast<double>(quiet.total().allocations) / static_cast<double>(quietSteps) : -1.0;
    state.counters["steady_steps"] = static_cast<double>(quietSteps);
    state.counters["allocs_per_walking_step"] = static_cast<double>(walkingOnly.total().allocations) / kWalkSteps;
    state.counters["bullet_allocs_per_steady_step"] =
        quietSteps > 0 ? static_cast<double>(quiet.total().bulletBlocks) / static_cast<double>(quietSteps) : -1.0;
    state.counters["bullet_allocs_per_walking_step"] =
        static_cast<double>(walkingOnly.total().bulletBlocks) / kWalkSteps;
    state.counters["knock_downs"] = static_cast<double>(swaps);
    state.counters["get_ups"] = static_cast<double>(getUps);
    state.counters["walking_at_end"] = walking;
    if (quiet.total().bulletBlocks != 0 || walkingOnly.total().bulletBlocks != 0) {
        const std::string message = "a steady step made the physics library allocate (" +
                                    std::to_string(quiet.total().bulletBlocks) + " blocks in " +
                                    std::to_string(quietSteps) + " quiet steps, " +
                                    std::to_string(walkingOnly.total().bulletBlocks) + " in " +
                                    std::to_string(kWalkSteps) + " walking steps)";
        state.SkipWithError(message.c_str());
    }
}

}  // namespace

BENCHMARK(BM_NpcSixtyPedestriansAndTenRagdolls)->Unit(benchmark::kMillisecond)->Iterations(1);
