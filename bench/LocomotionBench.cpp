// Twenty heroes from the hero template running down the lanes of the street
// scene (a flat ground and 100 static boxes, as in the physics benchmark),
// their drivers handed a running input every physics step. Reports the
// driver's own cost per hero and step (Move: state, turning, ground check,
// velocities, animator feed) beside the cost of the whole frame, and the
// allocations of a steady frame (the goal is none).
//
// Run from the repository root: the template reads resources/.
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.hpp"
#include "bench/BenchEngine.hpp"
#include "content/hero/HeroTemplate.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CollisionMesh.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerDieManager.hpp"
#include "player/body/PlayerInitializer.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"

namespace {

using Game::Character::CharacterController::AnimationController;

constexpr int kHeroes = 20;
constexpr int kSteps = 1'000;
constexpr int kSettleSteps = 50;

// Time spent in the drivers' steps, summed over all heroes.
double driverSeconds = 0.0;

// Hands its driver a running input each physics step and times the step.
class RunningInput : public engine::Behaviour {
    ENGINE_TYPE(RunningInput)
    AnimationController* driver = nullptr;
    Game::Character::CharacterController::Input input;
    void onPhysicsStep() override {
        input.lookPos = transform().position() + engine::Vec3{0.0f, 1.5f, 50.0f};
        const auto start = std::chrono::steady_clock::now();
        driver->Move(input);
        driverSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};
ENGINE_REGISTER_TYPE(RunningInput, "Bench.RunningInput", engine::Behaviour) {}

void buildStreet(bench::BenchEngine& host) {
    engine::GameObject& ground = host.scene->createObject("Ground");
    ground.setLayer(host.engine.settings().layerFromName("Walkable"));
    auto quad = std::make_shared<engine::CollisionMesh>();
    const float h = 300.0f;
    quad->vertices = {{-h, 0.0f, -h}, {-h, 0.0f, h}, {h, 0.0f, h}, {h, 0.0f, -h}};
    quad->indices = {0, 1, 2, 0, 2, 3};
    ground.addComponent<engine::MeshCollider>().setMesh(quad);
    const int boxLayer = host.engine.settings().layerFromName("SimpleStaticObject");
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            engine::GameObject& o = host.scene->createObject("Box");
            o.setLayer(boxLayer);
            o.transform().setPosition(
                {-54.0f + 12.0f * static_cast<float>(i), 1.0f, -54.0f + 12.0f * static_cast<float>(j)});
            o.addComponent<engine::BoxCollider>().setSize({2.0f, 2.0f, 2.0f});
        }
    engine::GameObject& managers = host.scene->createObject("Managers");
    managers.addComponent<Game::GlobalComponent::PoolManager>();
    managers.addComponent<Game::PlayerDieManager>();
    managers.addComponent<Game::PlayerInteractionsManager>();
}

void BM_LocomotionTwentyHeroesRunning(benchmark::State& state) {
    bench::BenchEngine host;
    buildStreet(host);
    const engine::GameObject* hero = host.world().templateObject(content::hero::kHeroTemplate);
    if (!hero) {
        state.SkipWithError("the hero template is not registered");
        return;
    }
    std::vector<AnimationController*> drivers;
    for (int i = 0; i < kHeroes; ++i) {
        // Two heroes per lane between the box rows, running along +z.
        const engine::Vec3 at{-48.0f + 12.0f * static_cast<float>(i % 10), 0.0f,
                              -90.0f + 6.0f * static_cast<float>(i / 10)};
        engine::GameObject& body = host.world().instantiate(*hero, at, engine::Quat::identity());
        if (Game::PlayerInitializer* initializer = body.get<Game::PlayerInitializer>()) initializer->Initialaize();
        RunningInput& feed = body.addComponent<RunningInput>();
        feed.driver = body.get<AnimationController>();
        feed.input.camMove = {0.0f, 0.0f, 1.0f};
        drivers.push_back(feed.driver);
    }
    host.frames(kSettleSteps);

    bench::AllocationMeter meter;
    double frameSeconds = 0.0;
    double driverTotal = 0.0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        for (int s = 0; s < kSteps; ++s) {
            driverSeconds = 0.0;
            const auto start = std::chrono::steady_clock::now();
            meter.start();
            host.engine.step(bench::kFrameDelta);
            meter.stop();
            frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            driverTotal += driverSeconds;
            ++steps;
        }
    }
    for (const AnimationController* d : drivers)
        if (!d || !d->AnimOnGround) {
            state.SkipWithError("a hero left the ground while running");
            return;
        }
    meter.report(state, "allocs_per_frame");
    state.counters["driver_us_per_hero_step"] = driverTotal * 1e6 / (static_cast<double>(steps) * kHeroes);
    state.counters["frame_us"] = frameSeconds * 1e6 / static_cast<double>(steps);
    state.counters["drivers_share_of_frame"] = driverTotal / frameSeconds;
}

}  // namespace

BENCHMARK(BM_LocomotionTwentyHeroesRunning)->Unit(benchmark::kMillisecond)->Iterations(1);
