// The camera following a hero who walks among 100 buildings: the input hub,
// the third-person mode with its configuration blend, the camera collision
// (each of the three view tests), the mode's after-frame update and a
// running camera shake, in whole frames of the engine. A steady frame must
// allocate nothing.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>

#include "bench/AllocationCounter.hpp"
#include "bench/BenchEngine.hpp"
#include "camera/collision/CameraCollision.hpp"
#include "camera/config/CollisionConfig.hpp"
#include "camera/config/ThirdPersonConfig.hpp"
#include "camera/effects/EffectManager.hpp"
#include "camera/effects/SprintShake.hpp"
#include "camera/framework/CameraInstance.hpp"
#include "camera/input/InputManager.hpp"
#include "camera/input/ThirdPersonInput.hpp"
#include "camera/manager/CameraManager.hpp"
#include "camera/manager/MultiCamera.hpp"
#include "camera/modes/ThirdPersonCameraMode.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr int kWarmUpFrames = 300;
constexpr float kRadius = 20.0f;    // of the hero's walk round the middle of the block grid
constexpr float kWalkSpeed = 5.0f;  // m/s

// Walks the hero on a circle, facing the way he goes.
class CircleWalker final : public engine::Behaviour {
public:
    void onPhysicsStep() override {
        const float dt = engine::Engine::current().time().delta();
        angle += kWalkSpeed / kRadius * dt;
        transform().setPosition({kRadius * std::cos(angle), 0.0f, kRadius * std::sin(angle)});
        const Vec3 heading{-std::sin(angle), 0.0f, std::cos(angle)};
        transform().setForward(heading);
    }
    float angle = 0.0f;
};

struct CameraScene {
    bench::BenchEngine host;
    Game::CameraManager* manager = nullptr;
    Game::ThirdPersonCameraMode* mode = nullptr;
    Game::CollisionConfig* collision = nullptr;

    // withRig false leaves out everything of the camera but the engine camera
    // itself: the same frame's cost without the camera's own work.
    explicit CameraScene(std::string_view algorithm, bool withRig = true) {
        if (!host.engine.module<engine::PhysicsWorld>())
            host.engine.addModule(std::make_unique<engine::PhysicsWorld>(host.engine.settings()));
        // A ground and 100 blocks of 4 x 8 x 4 m on a 10 x 10 grid, 9 m apart.
        GameObject& ground = host.scene->createObject("Ground");
        ground.transform().setPosition({0.0f, -0.5f, 0.0f});
        ground.addComponent<engine::BoxCollider>().setSize({200.0f, 1.0f, 200.0f});
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 10; ++j) {
                GameObject& block = host.scene->createObject("Block");
                block.transform().setPosition(
                    {-40.5f + 9.0f * static_cast<float>(i), 4.0f, -40.5f + 9.0f * static_cast<float>(j)});
                block.addComponent<engine::BoxCollider>().setSize({4.0f, 8.0f, 4.0f});
            }

        GameObject& hero = host.scene->createObject("Hero");
        hero.setTag("Player");
        hero.addComponent<engine::Rigidbody>().setIsKinematic(true);
        auto& capsule = hero.addComponent<engine::CapsuleCollider>();
        capsule.setRadius(0.3f);
        capsule.setHeight(1.8f);
        capsule.setCenter({0.0f, 0.9f, 0.0f});
        hero.addComponent<CircleWalker>();

        GameObject& cameraObject = host.scene->createObject("Camera");
        cameraObject.setActive(false);
        cameraObject.addComponent<engine::Camera>().isMain = true;
        if (!withRig) {
            cameraObject.setActive(true);
            return;
        }
        Game::MultiCamera& camera = cameraObject.addComponent<Game::MultiCamera>();
        cameraObject.addComponent<Game::CameraCollision>();
        collision = &cameraObject.addComponent<Game::CollisionConfig>();
        cameraObject.setActive(true);
        collision->SetSelection("Default", "CollisionAlgorithm", algorithm);

        GameObject& root = Game::CameraInstance::GetCameraRoot();
        root.setActive(false);
        GameObject& input = root.createChild("CameraInput");
        input.addComponent<Game::Character::Input::InputManager>();
        input.addComponent<Game::Character::Input::ThirdPersonInput>();
        GameObject& managerObject = root.createChild("CameraManager");
        manager = &managerObject.addComponent<Game::CameraManager>();
        managerObject.addComponent<Game::EffectManager>();
        GameObject& third = root.createChild("ThirdPerson");
        mode = &third.addComponent<Game::ThirdPersonCameraMode>();
        third.addComponent<Game::ThirdPersonConfig>();
        manager->ViewCamera = engine::Ref<Game::MultiCamera>(camera);
        manager->CameraTarget = engine::Ref<engine::Transform>(hero.transform());
        manager->ActivateModeOnStart = engine::Ref<Game::CameraMode>(mode);
        root.setActive(true);

        // A slow, steady look to the side sweeps the camera round the hero and into the blocks.
        engine::Input& in = host.engine.input();
        for (const char* axis : {"Horizontal_R", "Vertical_R", "Horizontal", "Vertical"}) in.registerAxis(axis);
        in.setAxis("Horizontal_R", 0.002f);
        in.setAxis("Vertical", 1.0f);
        // The sprint shake plays throughout, as while the hero runs.
        Game::SprintShake* shake = Game::EffectManager::Create<Game::SprintShake>();
        shake->Loop = true;
        shake->Play();
    }

    // How far the camera stands from the point it looks at.
    float cameraDistance() const { return mode ? mode->targetDistance : 0.0f; }
};

void BM_CameraFollowsAHeroAmongBlocks(benchmark::State& state, std::string_view algorithm) {
    CameraScene scene(algorithm);
    scene.host.frames(kWarmUpFrames);

    bench::AllocationMeter meter;
    std::uint64_t frames = 0, pulledIn = 0;
    float nearest = 1e9f;
    for (auto _ : state) {
        meter.start();
        scene.host.measuredFrame();
        meter.stop();
        ++frames;
        const float distance = scene.cameraDistance();
        if (distance < 1.9f) ++pulledIn;
        if (distance < nearest) nearest = distance;
    }
    // The run means nothing unless the blocks did pull the camera in now and then.
    if (frames > 100 && pulledIn == 0) {
        state.SkipWithError("the camera never met a block");
        return;
    }
    meter.report(state, "allocs_per_frame");
    state.counters["pulled_in_share"] = frames ? static_cast<double>(pulledIn) / static_cast<double>(frames) : 0.0;
    state.counters["nearest_m"] = nearest;
    state.SetItemsProcessed(static_cast<std::int64_t>(frames));
    if (meter.total().bulletBlocks != 0) state.SkipWithError("a steady frame made the physics library allocate");
}

// The floor: the same scene and hero with only an engine camera, no camera rig.
void BM_SameFrameWithoutTheCameraRig(benchmark::State& state) {
    CameraScene scene("Simple", false);
    scene.host.frames(kWarmUpFrames);
    bench::AllocationMeter meter;
    for (auto _ : state) {
        meter.start();
        scene.host.measuredFrame();
        meter.stop();
    }
    meter.report(state, "allocs_per_frame");
    if (meter.total().bulletBlocks != 0) state.SkipWithError("a steady frame made the physics library allocate");
}

}  // namespace

BENCHMARK(BM_SameFrameWithoutTheCameraRig)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CameraFollowsAHeroAmongBlocks, Simple, std::string_view("Simple"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CameraFollowsAHeroAmongBlocks, Spherical, std::string_view("Spherical"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CameraFollowsAHeroAmongBlocks, Volumetric, std::string_view("Volumetric"))
    ->Unit(benchmark::kMicrosecond);
