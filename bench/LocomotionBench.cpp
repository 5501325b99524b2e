// Twenty heroes from the hero template running down the lanes of the street
// scene (a flat ground and 100 static boxes, as in the physics benchmark),
// their drivers handed a running input every physics step, for 1,000 steps.
// Inside each step three spans are timed apart:
//   - the drivers' Move calls (state, turning, ground check, velocities,
//     animator feed), summed over the heroes;
//   - the physics-rate animation pass (the heroes' animators, with the
//     drivers' root motion and head look called from it);
//   - the physics simulation of the same step (with its contact callbacks).
// Bodies written by a driver or by root motion are placed in Bullet by the
// next query or by the simulation's sync, so that placement counts to the
// sensors' rays or to the simulation, as it would in the platform's engine.
// The goal is drivers + animators <= 0.5 x the simulation, and no allocation
// in a steady step.
//
// Run from the repository root: the template reads resources/.
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.hpp"
#include "bench/BenchEngine.hpp"
#include "content/hero/HeroTemplate.hpp"
#include "engine/host/EngineModule.hpp"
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
using Clock = std::chrono::steady_clock;

constexpr int kHeroes = 20;
constexpr int kSteps = 1'000;
constexpr int kSettleSteps = 50;

// The spans of the physics steps measured so far, in seconds.
struct StepSpans {
    double drivers = 0.0;
    double animators = 0.0;
    double physics = 0.0;
    Clock::time_point behavioursDone;
    Clock::time_point animated;
    bool measuring = false;
};
StepSpans spans;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Hands its driver a running input each physics step and times the call.
class RunningInput : public engine::Behaviour {
    ENGINE_TYPE(RunningInput)
    AnimationController* driver = nullptr;
    Game::Character::CharacterController::Input input;
    void onPhysicsStep() override {
        input.lookPos = transform().position() + engine::Vec3{0.0f, 1.5f, 50.0f};
        const auto start = Clock::now();
        driver->Move(input);
        if (spans.measuring) spans.drivers += since(start);
    }
};
ENGINE_REGISTER_TYPE(RunningInput, "Bench.RunningInput", engine::Behaviour) {}

// Enabled after every hero, so its physics-step callback is the step's last:
// it marks where the behaviours end and the animation pass begins.
class BehavioursDone : public engine::Behaviour {
    ENGINE_TYPE(BehavioursDone)
    void onPhysicsStep() override { spans.behavioursDone = Clock::now(); }
};
ENGINE_REGISTER_TYPE(BehavioursDone, "Bench.BehavioursDone", engine::Behaviour) {}

// Added after the engine's own modules, so each hook runs after theirs: the
// animate hook closes the animation pass, the simulate hook the simulation.
class StepSpanModule : public engine::EngineModule {
public:
    void onPhysicsAnimate(engine::Engine&) override {
        spans.animated = Clock::now();
        if (spans.measuring)
            spans.animators += std::chrono::duration<double>(spans.animated - spans.behavioursDone).count();
    }
    void onPhysicsSimulate(engine::Engine&) override {
        if (spans.measuring) spans.physics += since(spans.animated);
    }
};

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
        // The feeder stands in for the player's own step, which stops short
        // of the driver for a remote body: each hero is driven once per step.
        if (Game::Player* player = body.get<Game::Player>()) player->SetRemote(true);
        RunningInput& feed = body.addComponent<RunningInput>();
        feed.driver = body.get<AnimationController>();
        feed.input.camMove = {0.0f, 0.0f, 1.0f};
        drivers.push_back(feed.driver);
    }
    host.scene->createObject("Clock").addComponent<BehavioursDone>();
    host.engine.addModule(std::make_unique<StepSpanModule>());
    host.frames(kSettleSteps);

    bench::AllocationMeter meter;
    double frameSeconds = 0.0;
    std::int64_t steps = 0;
    spans = StepSpans{};
    for (auto _ : state) {
        spans.measuring = true;
        for (int s = 0; s < kSteps; ++s) {
            const auto start = Clock::now();
            meter.start();
            host.engine.step(bench::kFrameDelta);
            meter.stop();
            frameSeconds += since(start);
            ++steps;
        }
        spans.measuring = false;
    }
    for (const AnimationController* d : drivers)
        if (!d || !d->AnimOnGround) {
            state.SkipWithError("a hero left the ground while running");
            return;
        }
    const double n = static_cast<double>(steps);
    const double perHeroStep = 1e6 / (n * kHeroes);
    state.counters["allocs_per_step"] = static_cast<double>(meter.total().allocations) / n;
    state.counters["alloc_bytes_per_step"] = static_cast<double>(meter.total().bytes) / n;
    state.counters["bullet_allocs_per_step"] = static_cast<double>(meter.total().bulletBlocks) / n;
    state.counters["driver_us_per_hero_step"] = spans.drivers * perHeroStep;
    state.counters["animator_us_per_hero_step"] = spans.animators * perHeroStep;
    state.counters["physics_step_us"] = spans.physics * 1e6 / n;
    state.counters["drivers_animators_us_per_step"] = (spans.drivers + spans.animators) * 1e6 / n;
    state.counters["drivers_animators_over_physics"] = (spans.drivers + spans.animators) / spans.physics;
    if (meter.total().bulletBlocks != 0) state.SkipWithError("a steady step made the physics library allocate");
    state.counters["frame_us"] = frameSeconds * 1e6 / n;
}

}  // namespace

BENCHMARK(BM_LocomotionTwentyHeroesRunning)->Unit(benchmark::kMillisecond)->Iterations(1);
