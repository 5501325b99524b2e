// One physics step of a street scene: per block of the population, 10 cars
// on four wheels each, 10 walking capsule characters, 100 static boxes on a
// flat ground and 200 downward rays per step; through our physics layer and,
// as the floor, the same scene built straight on Bullet. The argument is the
// number of blocks (1 is the street; 2 doubles every count), so growth reads
// as a ratio. The bare program comes twice: as written, and tuned with one
// top-down rebuild of Bullet's broadphase trees after its statics are placed.
// A steady step must allocate nothing.
//
// For instruction counts, run under callgrind collecting only the steps,
//   valgrind --tool=callgrind --toggle-collect='*measuredStep*' build/bench/engine_bench --benchmark_filter=PhysicsStep
// and divide each variant's cost by its iterations (callgrind_annotate --inclusive=yes);
// the warm-up steps call the same step outside the collected function.
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.hpp"
#include "bench/BenchEngine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/BulletReferenceScene.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/scene/Transform.hpp"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vec3;

constexpr int kRaysPerBlock = 200;
constexpr float kRayLength = 50.0f;
constexpr int kWarmUpSteps = 200;
constexpr float kStep = bench::kFrameDelta;
constexpr float kBlockDepth = 120.0f;  // blocks follow each other along z

// Per block: boxes on a 10 x 10 grid 12 m apart; cars and characters stand
// in the lanes between.
engine::ReferenceSceneLayout streetLayout(int blocks) {
    engine::ReferenceSceneLayout layout;
    layout.groundHalfSize = 100.0f + kBlockDepth * static_cast<float>(blocks - 1);
    for (int k = 0; k < blocks; ++k) {
        const float z0 = kBlockDepth * static_cast<float>(k);
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 10; ++j)
                layout.statics.push_back(
                    {{-54.0f + 12.0f * static_cast<float>(i), 1.0f, z0 - 54.0f + 12.0f * static_cast<float>(j)},
                     {1.0f, 1.0f, 1.0f}});
        for (int i = 0; i < 10; ++i) {
            engine::ReferenceSceneLayout::Car car;
            car.position = {-48.0f + 12.0f * static_cast<float>(i), 0.6f, z0};
            car.halfExtents = {1.0f, 0.25f, 2.0f};
            car.wheels = {{-0.9f, 0.0f, 1.5f}, {0.9f, 0.0f, 1.5f}, {-0.9f, 0.0f, -1.5f}, {0.9f, 0.0f, -1.5f}};
            layout.cars.push_back(car);
            engine::ReferenceSceneLayout::Character walker;
            walker.position = {-48.0f + 12.0f * static_cast<float>(i), 0.95f, z0 + 12.0f};
            layout.characters.push_back(walker);
        }
    }
    return layout;
}

std::vector<Vec3> rayOrigins(int blocks) {
    std::vector<Vec3> origins;
    for (int k = 0; k < blocks; ++k)
        for (int i = 0; i < kRaysPerBlock; ++i)
            origins.push_back({-95.0f + 10.0f * static_cast<float>(i % 20), 20.0f,
                               kBlockDepth * static_cast<float>(k) - 45.0f + 10.0f * static_cast<float>(i / 20)});
    return origins;
}

// Each character walks a slow circle.
Vec3 walking(std::uint64_t step, std::size_t i) {
    const float a = static_cast<float>(step) * kStep * 0.5f + static_cast<float>(i);
    return {std::cos(a) * 1.5f, 0.0f, std::sin(a) * 1.5f};
}

// The street scene as components in an engine with a physics world.
struct LayerScene {
    bench::BenchEngine host;
    engine::PhysicsWorld* physics = nullptr;
    std::vector<Rigidbody*> cars;
    std::vector<Rigidbody*> characters;

    explicit LayerScene(const engine::ReferenceSceneLayout& layout) {
        physics = host.engine.module<engine::PhysicsWorld>();
        if (!physics) {
            auto module = std::make_unique<engine::PhysicsWorld>(host.engine.settings());
            physics = module.get();
            host.engine.addModule(std::move(module));
        }

        const float h = layout.groundHalfSize;
        auto quad = std::make_shared<engine::CollisionMesh>();
        quad->vertices = {{-h, 0.0f, -h}, {-h, 0.0f, h}, {h, 0.0f, h}, {h, 0.0f, -h}};
        quad->indices = {0, 1, 2, 0, 2, 3};
        host.scene->createObject("Ground").addComponent<engine::MeshCollider>().setMesh(quad);
        for (const auto& box : layout.statics) {
            GameObject& o = host.scene->createObject("Box");
            o.transform().setPosition(box.position);
            o.addComponent<engine::BoxCollider>().setSize(box.halfExtents * 2.0f);
        }
        for (const auto& c : layout.cars) {
            GameObject& o = host.scene->createObject("Car");
            o.transform().setPosition(c.position);
            o.addComponent<engine::BoxCollider>().setSize(c.halfExtents * 2.0f);
            Rigidbody& body = o.addComponent<Rigidbody>();
            body.setMass(c.mass);
            for (const Vec3& local : c.wheels) {
                GameObject& w = o.createChild("Wheel");
                w.transform().setLocalPosition(local);
                engine::WheelCollider& wheel = w.addComponent<engine::WheelCollider>();
                wheel.setRadius(c.wheelRadius);
                wheel.setSuspensionDistance(c.suspensionDistance);
                wheel.setSuspensionSpring({c.spring, c.damper, c.targetPosition});
            }
            cars.push_back(&body);
        }
        for (const auto& c : layout.characters) {
            GameObject& o = host.scene->createObject("Walker");
            o.transform().setPosition(c.position);
            engine::CapsuleCollider& capsule = o.addComponent<engine::CapsuleCollider>();
            capsule.setRadius(c.radius);
            capsule.setHeight(c.height);
            Rigidbody& body = o.addComponent<Rigidbody>();
            body.setMass(c.mass);
            body.setConstraints(engine::RigidbodyConstraints::FreezeRotation);
            characters.push_back(&body);
        }
    }
};

// What one step of the game does here: steer the walkers, cast the rays, simulate.
int streetStepThroughTheLayer(LayerScene& scene, std::uint64_t n, const std::vector<Vec3>& origins) {
    for (std::size_t i = 0; i < scene.characters.size(); ++i) {
        Vec3 v = walking(n, i);
        v.y = scene.characters[i]->velocity().y;
        scene.characters[i]->setVelocity(v);
    }
    int hits = 0;
    for (const Vec3& o : origins) hits += scene.physics->raycast(o, Vec3::down(), kRayLength).has_value() ? 1 : 0;
    scene.physics->simulate(kStep);
    return hits;
}

// The same step on the bare Bullet scene.
int streetStepInBareBullet(engine::BulletReferenceScene& scene, std::size_t characters, std::uint64_t n,
                           const std::vector<Vec3>& origins) {
    for (std::size_t i = 0; i < characters; ++i) scene.setCharacterVelocity(i, walking(n, i));
    const int hits = scene.castDownRays(origins, kRayLength);
    scene.step(kStep);
    return hits;
}

// The cars must rest on their wheels and the walkers stand, or the numbers mean nothing.
bool carStands(Vec3 position) { return std::fabs(position.y - 0.55f) < 0.1f; }
bool walkerStands(Vec3 position) { return std::fabs(position.y - 0.9f) < 0.1f; }

void reportCounters(benchmark::State& state, const bench::AllocationMeter& meter, std::uint64_t hits) {
    meter.report(state, "allocs_per_step");
    state.counters["ray_hits_per_step"] =
        benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
    if (meter.allocated()) state.SkipWithError("a steady step allocated");
}

// The measured steps, apart from the warm-up ones for the instruction counts.
[[gnu::noinline]] int measuredStepThroughTheLayer(LayerScene& scene, std::uint64_t n,
                                                  const std::vector<Vec3>& origins) {
    return streetStepThroughTheLayer(scene, n, origins);
}
[[gnu::noinline]] int measuredStepInBareBullet(engine::BulletReferenceScene& scene, std::size_t characters,
                                               std::uint64_t n, const std::vector<Vec3>& origins) {
    return streetStepInBareBullet(scene, characters, n, origins);
}

void BM_PhysicsStepThroughTheLayer(benchmark::State& state) {
    const int blocks = static_cast<int>(state.range(0));
    LayerScene scene(streetLayout(blocks));
    const auto origins = rayOrigins(blocks);
    std::uint64_t n = 0;
    for (; n < kWarmUpSteps; ++n) streetStepThroughTheLayer(scene, n, origins);

    bench::AllocationMeter meter;
    std::uint64_t hits = 0;
    for (auto _ : state) {
        meter.start();
        hits += static_cast<std::uint64_t>(measuredStepThroughTheLayer(scene, n++, origins));
        meter.stop();
    }
    bool settled = true;
    for (Rigidbody* car : scene.cars) settled = settled && carStands(car->position());
    for (Rigidbody* walker : scene.characters) settled = settled && walkerStands(walker->position());
    if (!settled) {
        state.SkipWithError("the scene did not settle: cars or walkers are not standing");
        return;
    }
    reportCounters(state, meter, hits);
}

// `tuned`: with one top-down rebuild of the broadphase trees once the statics
// have settled in the tree of fixed objects, as a bare program tuned by hand
// would have it.
void stepInBareBullet(benchmark::State& state, bool tuned) {
    const int blocks = static_cast<int>(state.range(0));
    const engine::ReferenceSceneLayout layout = streetLayout(blocks);
    engine::BulletReferenceScene scene(layout);
    const auto origins = rayOrigins(blocks);
    const std::size_t characters = layout.characters.size();
    std::uint64_t n = 0;
    for (; n < kWarmUpSteps; ++n) streetStepInBareBullet(scene, characters, n, origins);
    // Tuned: once the statics have settled in the tree of fixed objects.
    if (tuned) scene.optimizeBroadphase();

    bench::AllocationMeter meter;
    std::uint64_t hits = 0;
    for (auto _ : state) {
        meter.start();
        hits += static_cast<std::uint64_t>(measuredStepInBareBullet(scene, characters, n++, origins));
        meter.stop();
    }
    bool settled = true;
    for (std::size_t c = 0; c < layout.cars.size(); ++c) settled = settled && carStands(scene.carPosition(c));
    for (std::size_t w = 0; w < characters; ++w) settled = settled && walkerStands(scene.characterPosition(w));
    if (!settled) {
        state.SkipWithError("the scene did not settle: cars or walkers are not standing");
        return;
    }
    reportCounters(state, meter, hits);
}

void BM_PhysicsStepInBareBullet(benchmark::State& state) { stepInBareBullet(state, false); }
void BM_PhysicsStepInTunedBareBullet(benchmark::State& state) { stepInBareBullet(state, true); }

}  // namespace

BENCHMARK(BM_PhysicsStepThroughTheLayer)->Arg(1)->Arg(2)->ArgName("blocks")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepInBareBullet)->Arg(1)->Arg(2)->ArgName("blocks")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepInTunedBareBullet)->Arg(1)->Arg(2)->ArgName("blocks")->Unit(benchmark::kMicrosecond);
