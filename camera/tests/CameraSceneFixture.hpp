/*
 * Builds a small scene in which camera code can run frame by frame under a test's control. A test
 * derives from CameraScene, makes a hero, passes its transform to buildRig, and then advances time
 * while it sets axes, buttons and the walker's velocity. Rig carries plain pointers to components
 * that belong to the scene's objects, so they must not be used once the fixture's engine is gone.
 * Frames have to run after buildRig before the modes show any result.
 */
#pragma once
// A fresh engine per test with an empty resource folder of its own (so the
// configurations start from their built-in values unless a test writes a
// resource), and builders for the camera rig and a hero standing in as the
// followed target: a kinematic capsule tagged "Player" that walks when told.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "camera/collision/CameraCollision.hpp"
#include "camera/config/CarConfig.hpp"
#include "camera/config/CollisionConfig.hpp"
#include "camera/config/DeadConfig.hpp"
#include "camera/config/EmptyConfig.hpp"
#include "camera/config/FlyConfig.hpp"
#include "camera/config/ThirdPersonConfig.hpp"
#include "camera/config/ThirdPersonConfigBIG.hpp"
#include "camera/effects/EffectManager.hpp"
#include "camera/framework/CameraInstance.hpp"
#include "camera/input/InputManager.hpp"
#include "camera/input/ThirdPersonInput.hpp"
#include "camera/manager/CameraManager.hpp"
#include "camera/manager/MultiCamera.hpp"
#include "camera/modes/DeadCameraMode.hpp"
#include "camera/modes/EmptyCameraMode.hpp"
#include "camera/modes/FlyCameraMode.hpp"
#include "camera/modes/ThirdPersonCameraMode.hpp"
#include "camera/modes/VehicleCameraMode.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/time/Time.hpp"
#include "ui/CameraSensitivitySlider.hpp"

namespace cameratest {

// A folder that lives as long as the test.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        // The process id keeps test processes that run side by side apart, and the counter does
        // the same for folders within one process.
        static std::atomic<int> counter{0};
        path = std::filesystem::temp_directory_path() /
               ("camera-tests-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path / "Config");
    }
    ~TempFolder() {
        // With an error code, remove_all reports a failure through it instead of throwing, and an
        // exception leaving a destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    void write(const std::string& relative, const std::string& text) const {
        // An output stream does not create missing folders; without this the open would fail
        // silently and the test would run without its resource. The path has to be relative, since
        // joining an absolute one would replace the temporary folder.
        std::filesystem::create_directories((path / relative).parent_path());
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before the caller goes on.
        std::ofstream(path / relative) << text;
    }
};

// Moves its object by `velocity` every physics step (a walking, driving or flying hero).
class Walker : public engine::Behaviour {
public:
    // Metres per second along the world axes. It does not turn with the object, so a car facing +z
    // can travel towards +x.
    engine::Vec3 velocity;
    void onPhysicsStep() override {
        const float dt = engine::Engine::current().time().delta();
        // At 20 m/s and a delta of 0.02 s this moves the object 0.4 m a step.
        transform().setPosition(transform().position() + velocity * dt);
    }
};

// The parts of the camera rig, built by CameraScene::buildRig.
struct Rig {
    Game::CameraManager* manager = nullptr;
    Game::MultiCamera* camera = nullptr;
    engine::Camera* engineCamera = nullptr;
    Game::CameraCollision* collision = nullptr;
    Game::CollisionConfig* collisionConfig = nullptr;
    Game::Character::Input::InputManager* hub = nullptr;
    Game::ThirdPersonCameraMode* thirdPerson = nullptr;
    Game::ThirdPersonConfig* thirdPersonConfig = nullptr;
    Game::VehicleCameraMode* vehicle = nullptr;
    Game::CarConfig* carConfig = nullptr;
    Game::FlyCameraMode* fly = nullptr;
    Game::FlyConfig* flyConfig = nullptr;
    Game::DeadCameraMode* dead = nullptr;
    Game::DeadConfig* deadConfig = nullptr;
    Game::EmptyCameraMode* empty = nullptr;
    Game::EffectManager* effects = nullptr;
};

class CameraScene : public ::testing::Test {
protected:
    CameraScene() : engine(options()) {
        scene = &engine.world().createScene("Test", -1, {});
        engine.world().setActiveScene(scene);
        // A static value outlives the test that changed it, so it is put back to 1 before each
        // test to keep look speeds comparable.
        Game::CameraSensitivitySlider::sensitivityValue = 1.0f;
    }

    // Runs while engine is still being constructed, so it may use only members declared before
    // engine. scene, heroObject and walker have no value yet at that point.
    engine::EngineOptions options() {
        engine::EngineOptions o = engine::testkit::testOptions(wallClock, {});
        o.resourcesFolder = resources.path;
        return o;
    }

    void frame(float dt = 0.02f) { engine.step(dt); }
    void frames(int n, float dt = 0.02f) { engine.runFrames(n, dt); }
    // Adding 0.5 rounds to the nearest frame: 0.9 / 0.02 may come out just under 45 in floating
    // point, and plain truncation would then run 44 frames.
    void seconds(float s, float dt = 0.02f) { frames(static_cast<int>(s / dt + 0.5f), dt); }
    engine::GameObject& object(std::string name, bool rect = false) {
        return scene->createObject(std::move(name), rect);
    }

    // The hero at `at`, facing +z: a kinematic capsule tagged "Player" with a walker.
    engine::GameObject& makeHero(engine::Vec3 at = {}) {
        engine::GameObject& hero = object("Hero");
        hero.setTag("Player");
        hero.transform().setPosition(at);
        auto& body = hero.addComponent<engine::Rigidbody>();
        // A kinematic body is not moved by gravity or contacts, so the walker alone decides where
        // the hero is.
        body.setIsKinematic(true);
        auto& capsule = hero.addComponent<engine::CapsuleCollider>();
        capsule.setRadius(0.3f);
        capsule.setHeight(1.8f);
        // Half the height of 1.8, so the capsule reaches from the object's origin at the feet up
        // to 1.8 m.
        capsule.setCenter({0.0f, 0.9f, 0.0f});
        // walker and heroObject refer to the hero made last; a second call redirects both.
        walker = &hero.addComponent<Walker>();
        heroObject = &hero;
        return hero;
    }

    // A solid box (a wall, a building) of `size` around `centre`.
    engine::GameObject& makeBox(const std::string& name, engine::Vec3 centre, engine::Vec3 size) {
        engine::GameObject& box = object(name);
        box.transform().setPosition(centre);
        box.addComponent<engine::BoxCollider>().setSize(size);
        // The box was placed through its transform, so the physics world is brought up to date
        // here and need not wait for a later step.
        engine::physics().syncTransforms();
        return box;
    }

    // The camera (with the collision service) on its own object, then the
    // camera root with the input hub, the manager, the modes and the effects.
    // The third-person mode starts, following `target`.
    Rig buildRig(engine::Transform* target, engine::Vec3 cameraAt = {0.0f, 1.0f, -4.0f}) {
        Rig rig;
        engine::GameObject& cameraObject = object("Camera");
        // The object stays off while it is put together, so no component wakes before the others
        // it may look for are there.
        cameraObject.setActive(false);
        cameraObject.transform().setPosition(cameraAt);
        rig.engineCamera = &cameraObject.addComponent<engine::Camera>();
        rig.engineCamera->isMain = true;
        rig.camera = &cameraObject.addComponent<Game::MultiCamera>();
        rig.collision = &cameraObject.addComponent<Game::CameraCollision>();
        rig.collisionConfig = &cameraObject.addComponent<Game::CollisionConfig>();
        cameraObject.setActive(true);

        engine::GameObject& root = Game::CameraInstance::GetCameraRoot();
        // The camera object is already active at this point, so the camera and its collision
        // service are there when the manager wakes. The root stays off until its references are
        // set.
        root.setActive(false);
        engine::GameObject& input = root.createChild("CameraInput");
        rig.hub = &input.addComponent<Game::Character::Input::InputManager>();
        input.addComponent<Game::Character::Input::ThirdPersonInput>();
        engine::GameObject& managerObject = root.createChild("CameraManager");
        rig.manager = &managerObject.addComponent<Game::CameraManager>();
        rig.effects = &managerObject.addComponent<Game::EffectManager>();

        // Each mode shares an object with its own configuration, so the two wake together.
        // Settings changed by a test before the mode is first switched on would come before that
        // wake.
        engine::GameObject& third = root.createChild("ThirdPerson");
        rig.thirdPerson = &third.addComponent<Game::ThirdPersonCameraMode>();
        rig.thirdPersonConfig = &third.addComponent<Game::ThirdPersonConfig>();
        engine::GameObject& vehicle = root.createChild("Vehicle");
        rig.vehicle = &vehicle.addComponent<Game::VehicleCameraMode>();
        rig.carConfig = &vehicle.addComponent<Game::CarConfig>();
        engine::GameObject& fly = root.createChild("Fly");
        rig.fly = &fly.addComponent<Game::FlyCameraMode>();
        rig.flyConfig = &fly.addComponent<Game::FlyConfig>();
        engine::GameObject& dead = root.createChild("Dead");
        rig.dead = &dead.addComponent<Game::DeadCameraMode>();
        rig.deadConfig = &dead.addComponent<Game::DeadConfig>();
        engine::GameObject& empty = root.createChild("Empty");
        rig.empty = &empty.addComponent<Game::EmptyCameraMode>();
        empty.addComponent<Game::EmptyConfig>();

        // These references must be set before the root is activated; otherwise the manager would
        // wake with no camera, no target and no mode to start with.
        rig.manager->ViewCamera = engine::Ref<Game::MultiCamera>(rig.camera);
        rig.manager->CameraTarget = engine::Ref<engine::Transform>(target);
        rig.manager->ActivateModeOnStart = engine::Ref<Game::CameraMode>(rig.thirdPerson);
        root.setActive(true);
        return rig;
    }

    // A named virtual axis, registered on first use.
    void setAxis(const std::string& name, float value) {
        engine::Input& input = engine.input();
        if (!input.axisExists(name)) input.registerAxis(name);
        input.setAxis(name, value);
    }
    // The button stays down until releaseButton. Run a frame between the two calls, because the
    // input hub picks the press up in its update.
    void pressButton(const std::string& name) {
        engine::Input& input = engine.input();
        if (!input.buttonExists(name)) input.registerButton(name);
        input.pressButton(name);
    }
    void releaseButton(const std::string& name) {
        engine::Input& input = engine.input();
        // A name that was never registered cannot be held down, so it is left alone.
        if (input.buttonExists(name)) input.releaseButton(name);
    }

    // Members are built in this order and destroyed in reverse. The folder, the log and the clock
    // therefore exist before the engine that is set up from them, and the folder is deleted only
    // after the engine is gone.
    TempFolder resources;
    engine::LogCapture log;
    engine::FixedWallClock wallClock;
    engine::Engine engine;
    engine::Scene* scene = nullptr;
    // Null until makeHero runs, as is walker, so a test must make its hero before using either.
    engine::GameObject* heroObject = nullptr;
    Walker* walker = nullptr;
};

// Yaw of a direction in degrees (0 along +z, 90 along +x).
inline float yawOf(engine::Vec3 d) { return std::atan2(d.x, d.z) * engine::kRad2Deg; }
// Elevation of a direction in degrees (positive upwards).
inline float elevationOf(engine::Vec3 d) {
    // Dividing by nothing, atan2 also handles a vertical direction and gives 90 or -90 there. The
    // length does not matter: {0, 5, 5} gives 45 degrees without being normalised.
    return std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * engine::kRad2Deg;
}

}  // namespace cameratest
