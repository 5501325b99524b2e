// 40 cars driving for 1,000 physics steps: the city's car template driven
// by its pooled driving logic through the input hub (full throttle, each in
// its own lane), beside the same 40 cars as bare Bullet btRaycastVehicles (same
// chassis box, mass, wheel positions, radius and suspension) on the same
// ground, a flat two-triangle road mesh. Each benchmark iteration is one
// physics step; per_car_step is the time of one car's step. A steady step
// of the driven cars must allocate nothing.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.hpp"
#include "bench/BenchEngine.hpp"
#include "content/vehicles/CarModelRecord.hpp"
#include "content/vehicles/VehicleTemplates.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BulletReferenceVehicles.hpp"
#include "engine/io/Resources.hpp"
#include "engine/physics/CollisionMesh.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/body/Player.hpp"
#include "world/sound/PointSoundManager.hpp"
#include "engine/audio/AudioSource.hpp"
#include "vehicles/car/CarController.hpp"
#include "vehicles/car/DrivableCar.hpp"

namespace {

using engine::Vec3;

constexpr int kCars = 40;
constexpr int kSteps = 1000;
constexpr int kWarmUpSteps = 600;  // the pools' background refills end within these
constexpr float kStep = bench::kFrameDelta;
constexpr float kSpacing = 120.0f;  // between the cars' start points: their circles never meet
constexpr float kGroundHalfSize = 2000.0f;
constexpr float kThrottle = 1.0f;
// Parallel lanes: turning cars at top speed would cross and wreck each other.
constexpr float kSteer = 0.0f;

Vec3 startPoint(int i) {
    return {kSpacing * (static_cast<float>(i % 8) - 3.5f), 0.3f, kSpacing * (static_cast<float>(i / 8) - 2.0f)};
}

void reportPerCar(benchmark::State& state) {
    state.counters["per_car_step"] = benchmark::Counter(static_cast<double>(state.iterations()) * kCars,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// --- through our layer -----------------------------------------------------------

void BM_VehicleCarsDrivenThroughTheLayer(benchmark::State& state) {
    bench::BenchEngine host;
    host.scene->createObject("Pools").addComponent<Game::GlobalComponent::PoolManager>();
    const float h = kGroundHalfSize;
    auto quad = std::make_shared<engine::CollisionMesh>();
    quad->vertices = {{-h, 0.0f, -h}, {-h, 0.0f, h}, {h, 0.0f, h}, {h, 0.0f, -h}};
    quad->indices = {0, 1, 2, 0, 2, 3};
    engine::GameObject& ground = host.scene->createObject("Road");
    ground.setLayer(host.engine.settings().layerFromName("Terrain"));
    ground.addComponent<engine::MeshCollider>().setMesh(quad);
    Game::Player& driver = host.scene->createObject("Driver").addComponent<Game::Player>();
    // The point sounds that play the gear shifts, as in the game scene.
    engine::GameObject& point = host.scene->createObject("PointSound");
    point.setActive(false);
    point.addComponent<engine::AudioSource>();
    engine::GameObject& sounds = host.scene->createObject("PointSounds");
    sounds.addComponent<Game::PointSoundManager>().pointSound = engine::Ref<engine::GameObject>(&point);

    engine::GameObject* carTemplate = host.world().templateObject(content::vehicles::kCitizenCars[0]);
    // Pools made big enough up front, as a level's loading does, so that no
    // background refill runs in the measured steps.
    auto& pools = Game::GlobalComponent::PoolManager::Instance();
    pools.InitPoolingPrefab(*carTemplate, kCars + 2);
    pools.InitPoolingPrefab(*host.world().templateObject(content::vehicles::kCarControllerTemplate), kCars + 2);
    pools.InitPoolingPrefab(*host.world().templateObject("CarSpecific_" + std::string(content::vehicles::kCarModels[0])),
                            kCars + 2);
    pools.InitPoolingPrefab(point, 4 * kCars);
    std::vector<Game::DrivableCar*> cars;
    for (int i = 0; i < kCars; ++i) {
        engine::GameObject& o = Game::GlobalComponent::PoolManager::Instance().GetFromPool(
            *carTemplate, startPoint(i), engine::Quat::identity());
        cars.push_back(o.get<Game::DrivableCar>());
    }
    host.frames(25);
    for (Game::DrivableCar* car : cars) car->Drive(driver);
    engine::Input& input = host.engine.input();
    for (const char* name : {"Vertical", "Horizontal"})
        if (!input.axisExists(name)) input.registerAxis(name);
    input.setAxis("Vertical", kThrottle);
    input.setAxis("Horizontal", kSteer);
    host.frames(kWarmUpSteps);

    bench::AllocationMeter meter;
    for (auto _ : state) {
        meter.start();
        host.frames(1);
        meter.stop();
    }
    float slowest = 1e9f;
    for (Game::DrivableCar* car : cars) slowest = std::min(slowest, car->Speed());
    if (slowest < 15.0f) {
        state.SkipWithError("a car is not driving");
        return;
    }
    meter.report(state, "allocs_per_step");
    reportPerCar(state);
    state.counters["slowest_kmh"] = slowest;
    if (meter.total().bulletBlocks != 0) state.SkipWithError("a steady step made the physics library allocate");
}

// --- bare Bullet -----------------------------------------------------------------

void BM_VehicleCarsAsBareBulletRaycastVehicles(benchmark::State& state) {
    bench::BenchEngine host;  // for the tuned figures only
    const auto* r = host.engine.resources().load<content::vehicles::CarModelRecord>(
        "Vehicles/" + std::string(content::vehicles::kCarModels[0]));
    if (!r) {
        state.SkipWithError("resources/Vehicles/Taxi.json did not load");
        return;
    }
    // The template's body box: above the wheels, MaxHeight - 0.45 high.
    engine::ReferenceVehicleLayout layout;
    layout.groundHalfSize = kGroundHalfSize;
    const float boxHeight = r->MaxHeight - 0.45f;
    layout.chassisHalfExtents = {r->MaxWidth * 0.5f, boxHeight * 0.5f, r->MaxLength * 0.5f};
    layout.chassisCentreY = 0.5f + 0.45f + r->MaxHeight * 0.5f - 0.45f;
    layout.mass = r->Mass;
    layout.spring = r->Spring;
    layout.damper = r->Damper;
    layout.suspensionDistance = r->SuspensionDistance;
    layout.wheelRadius = r->WheelRadius;
    layout.track = r->Track;
    layout.wheelBase = r->WheelBase;
    layout.wheelHeight = 0.5f;
    for (int i = 0; i < kCars; ++i) layout.starts.push_back(startPoint(i));
    engine::BulletReferenceVehicles scene(layout);
    // The same controls as the driven cars: engine force on every wheel up to
    // the taxi's top speed, 90 km/h, the front ones steered.
    scene.setControls(kThrottle * 1500.0f, 90.0f, kSteer * 30.0f);
    for (int i = 0; i < 25 + kWarmUpSteps; ++i) scene.step(kStep);
    bench::AllocationMeter meter;
    for (auto _ : state) {
        meter.start();
        scene.step(kStep);
        meter.stop();
    }
    float slowest = 1e9f;
    for (std::size_t i = 0; i < scene.count(); ++i) slowest = std::min(slowest, std::abs(scene.speedKmh(i)));
    if (slowest < 20.0f) {
        state.SkipWithError("a car is not driving");
        return;
    }
    meter.report(state, "allocs_per_step");
    reportPerCar(state);
    state.counters["slowest_kmh"] = slowest;
    if (meter.total().bulletBlocks != 0) state.SkipWithError("a steady step made the physics library allocate");
}

}  // namespace

BENCHMARK(BM_VehicleCarsDrivenThroughTheLayer)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VehicleCarsAsBareBulletRaycastVehicles)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
