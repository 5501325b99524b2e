#pragma once
// A small scene for the locomotion driver's flight, climbing and rope
// stages: a walkable ground, a hero body of real components (rigid body,
// capsule, an animator with a small controller of the states and parameters
// the driver uses, the player with its stats, the driver, the surface and
// climbing sensors, a rope with its line), a camera the rope shoots from,
// and boxes for walls, ledges, obstacles and ceilings. The driver is handed
// one input per physics step, as the player does. A camera rig of modes that
// note the configurations they are switched to can be added.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "camera/manager/CameraManager.hpp"
#include "camera/modes/CameraMode.hpp"
#include "engine/animation/testing/AnimationFixture.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/CollisionMesh.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/PhysicsMaterial.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Shader.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "player/body/Player.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "player/rope/Rope.hpp"
#include "player/sensors/ClimbingSensors.hpp"
#include "player/sensors/SurfaceSensor.hpp"
#include "player/stats/UpgradeList.hpp"

namespace stagetest {

using Game::Character::CharacterController::AnimationController;
using DriverInput = Game::Character::CharacterController::Input;

// Hands the driver its input every physics step; `jumpSteps` holds the jump
// button for that many steps on top of the input.
class StageInputFeeder : public engine::Behaviour {
    ENGINE_TYPE(StageInputFeeder)
    AnimationController* driver = nullptr;
    DriverInput input;
    int jumpSteps = 0;
    int ropeSteps = 0;
    void onPhysicsStep() override {
        DriverInput in = input;
        if (jumpSteps > 0) {
            in.jump = true;
            --jumpSteps;
        }
        if (ropeSteps > 0) {
            in.shootRope = true;
            --ropeSteps;
        }
        driver->Move(in);
    }
};

// A camera mode that only notes the configurations it is switched to; it
// leaves the camera where the test puts it.
class ConfigRecorderMode : public Game::CameraMode {
public:
    explicit ConfigRecorderMode(Game::CameraManager::Type kind) : kind(kind) {}
    Game::CameraManager::Type Type() const override { return kind; }
    void Init() override {}
    // As the game's modes do, becoming current switches to the mode's default configuration.
    void OnActivate() override { current = DefaultConfiguration; }
    void GameUpdate() override {}
    void SetCameraConfigMode(std::string_view mode) override { current = std::string(mode); }
    Game::CameraManager::Type kind;
    std::string current = "Default";
};

// The states the driver looks for on the base layer ("Grounded", "RopeDrag",
// "Fail"), a wall climb whose clip rises 1 m/s, a climb-over clip of one
// second whose events start the move onto the obstacle at 0.1 s and end it at
// 0.9 s, and a drag clip that plays on for a second after the pull.
inline constexpr std::string_view kStageController = R"({
  "parameters": [
    {"name": "Forward", "type": "float"}, {"name": "Turn", "type": "float"}, {"name": "Crouch", "type": "bool"},
    {"name": "OnGround", "type": "bool"}, {"name": "Jump", "type": "float"}, {"name": "JumpLeg", "type": "float"},
    {"name": "Strafe", "type": "bool"}, {"name": "StrafeDir", "type": "float"}, {"name": "Sprint", "type": "bool"},
    {"name": "Reset", "type": "trigger"}, {"name": "Die", "type": "trigger"}, {"name": "ClimbLow", "type": "trigger"},
    {"name": "ClimbMedium", "type": "trigger"}, {"name": "ClimbHigh", "type": "trigger"},
    {"name": "DoMelee", "type": "bool"}, {"name": "Melee", "type": "int"}, {"name": "RangedWeaponType", "type": "int"},
    {"name": "RangedWeaponShoot", "type": "bool"}, {"name": "RangedWeaponRecharge", "type": "bool"},
    {"name": "MeleeWeaponType", "type": "int"}, {"name": "IsMoving", "type": "bool"},
    {"name": "MeleeWeaponAttackSpeed", "type": "float"}, {"name": "NearWall", "type": "bool"},
    {"name": "IsOnWater", "type": "bool"}, {"name": "ShootRopeFly", "type": "trigger"},
    {"name": "ShootRopeDrag", "type": "trigger"}, {"name": "Flying", "type": "bool"},
    {"name": "RopeFail", "type": "trigger"}, {"name": "Gliding", "type": "bool"}, {"name": "IsFlying", "type": "bool"},
    {"name": "GroundedSpeedMultiplier", "type": "float"}, {"name": "DoSmash", "type": "bool"}],
  "clips": [
    {"name": "Idle", "length": 1, "loop": true},
    {"name": "ClimbUp", "length": 1, "loop": true, "root": {"position": {"y": [[0, 0], [1, 1]]}}},
    {"name": "ClimbOverClip", "length": 1, "events": [{"time": 0.1, "method": "ClimbStart"},
                                                      {"time": 0.9, "method": "ClimbEnd"}]},
    {"name": "RopeDragClip", "length": 1.5},
    {"name": "FailClip", "length": 0.5}],
  "layers": [{"name": "Base", "stateMachine": {"states": [
    {"name": "Grounded", "clip": "Idle", "transitions": [
      {"to": "Climb", "duration": 0, "conditions": [{"parameter": "NearWall", "mode": "If"}]}]},
    {"name": "Climb", "clip": "ClimbUp", "transitions": [
      {"to": "Grounded", "duration": 0, "conditions": [{"parameter": "NearWall", "mode": "IfNot"}]}]},
    {"name": "ClimbOver", "clip": "ClimbOverClip", "transitions": [
      {"to": "Grounded", "duration": 0, "hasExitTime": true, "exitTime": 1}]},
    {"name": "RopeDrag", "clip": "RopeDragClip", "transitions": [
      {"to": "Grounded", "duration": 0, "hasExitTime": true, "exitTime": 1}]},
    {"name": "Fail", "clip": "FailClip", "transitions": [
      {"to": "Grounded", "duration": 0, "hasExitTime": true, "exitTime": 1}]}],
    "anyStateTransitions": [
      {"to": "ClimbOver", "duration": 0, "conditions": [{"parameter": "ClimbLow", "mode": "If"}]},
      {"to": "ClimbOver", "duration": 0, "conditions": [{"parameter": "ClimbMedium", "mode": "If"}]},
      {"to": "RopeDrag", "duration": 0, "conditions": [{"parameter": "ShootRopeDrag", "mode": "If"}]},
      {"to": "Fail", "duration": 0, "conditions": [{"parameter": "RopeFail", "mode": "If"}]}]}}]})";

inline Game::StatsMas statEntry(Game::StatsList stat, std::vector<float> values) {
    Game::StatsMas m;
    m.stat = stat;
    m.values = std::move(values);
    return m;
}

class StageScene : public engine::testkit::AnimationTest {
protected:
    static constexpr float kDt = 0.02f;

    StageScene() {
        list.m_Details.items = {statEntry(Game::StatsList::SuperFlySpeedMult, {1.0f, 1.5f}),
                                statEntry(Game::StatsList::MeleeWeaponAttackSpeed, {1.0f})};
    }

    int layer(std::string_view name) const { return engine.settings().layerFromName(name); }
    engine::LayerMask mask(std::initializer_list<std::string_view> names) const {
        return engine::LayerMask(engine.settings().maskFromNames(names));
    }

    // The ground, then the hero standing at `at` facing +z, settled for half a second.
    void build(engine::Vec3 at = engine::Vec3::zero()) {
        buildGround();
        buildCamera();
        buildHero(at);
        run(0.5f);
    }

    void buildGround(float halfSize = 300.0f) {
        engine::GameObject& ground = object("Ground");
        ground.setLayer(layer("Walkable"));
        auto quad = std::make_shared<engine::CollisionMesh>();
        quad->vertices = {{-halfSize, 0.0f, -halfSize},
                          {-halfSize, 0.0f, halfSize},
                          {halfSize, 0.0f, halfSize},
                          {halfSize, 0.0f, -halfSize}};
        quad->indices = {0, 1, 2, 0, 2, 3};
        ground.addComponent<engine::MeshCollider>().setMesh(quad);
    }

    void buildCamera() {
        engine::GameObject& o = object("Camera");
        camera = &o.addComponent<engine::Camera>();
        o.transform().setPosition({0, 1.6f, -1});
    }

    // Points the camera from `from` at `at`.
    void aimCamera(engine::Vec3 from, engine::Vec3 at) {
        camera->transform().setPosition(from);
        camera->transform().lookAt(at);
    }

    void buildHero(engine::Vec3 at) {
        engine::GameObject& o = object("Hero");
        body = &o;
        o.setTag("Player");
        o.setLayer(layer("Character"));
        o.transform().setPosition(at);
        rb = &o.addComponent<engine::Rigidbody>();
        rb->setMass(80.0f);
        rb->setDrag(0.0f);
        rb->setConstraints(engine::RigidbodyConstraints::FreezeRotation);
        capsule = &o.addComponent<engine::CapsuleCollider>();
        capsule->setRadius(0.3f);
        capsule->setHeight(1.8f);
        animator = &o.addComponent<engine::Animator>();
        animator->setUpdateMode(engine::AnimatorUpdateMode::AnimatePhysics);
        animator->setController(&controller(kStageController));
        player = &o.addComponent<Game::Player>();
        player->stats.upgradeValues = engine::Ref<Game::UpgradeList>(&list);
        player->stats.stamina.Setup(100.0f, 100.0f);
        driver = &o.addComponent<AnimationController>();
        driver->ObstaclesLayerMask = mask({"Default", "SimpleStaticObject", "ComplexStaticObject"});
        driver->advancedSettings.GroundLayerMask =
            mask({"Default", "Walkable", "SimpleStaticObject", "ComplexStaticObject"});
        driver->WallsLayerMask = mask({"SimpleStaticObject", "ComplexStaticObject"});
        driver->DragLayerMask = mask({"SmallDynamic"});
        driver->DoNotShootThroughThisLayerMask = mask({"TransparentFX"});
        // Frictionless while moving or in the air, gripping when standing, as on the hero.
        auto slippery = std::make_shared<engine::PhysicsMaterial>();
        slippery->dynamicFriction = 0.0f;
        slippery->staticFriction = 0.0f;
        slippery->frictionCombine = engine::PhysicsCombine::Minimum;
        auto gripping = std::make_shared<engine::PhysicsMaterial>();
        gripping->dynamicFriction = 1.0f;
        gripping->staticFriction = 1.0f;
        gripping->frictionCombine = engine::PhysicsCombine::Maximum;
        driver->advancedSettings.zeroFrictionMaterial = slippery;
        driver->advancedSettings.highFrictionMaterial = gripping;

        engine::GameObject& surface = o.createChild("SurfaceSensor");
        surface.setLayer(layer("CollisionSensor"));
        sensor = &surface.addComponent<Game::SurfaceSensor>();
        sensor->SurfaceLayerMask = mask({"Default", "Walkable", "SimpleStaticObject", "ComplexStaticObject"});
        sensor->TransformPositionOffset = engine::Vec3::up() * 0.5f;
        sensor->CheckingRayLenght = 0.7f;

        engine::GameObject& climbing = o.createChild("ClimbingSensors");
        climbingSensors = &climbing.addComponent<Game::ClimbingSensors>();
        engine::GameObject& top = climbing.createChild("TopPoint");
        top.transform().setLocalPosition({0.0f, 1.7f, 0.0f});
        engine::GameObject& bottom = climbing.createChild("BottomPoint");
        bottom.transform().setLocalPosition({0.0f, 0.9f, 0.0f});
        climbingSensors->TopPoint = engine::Ref<engine::Transform>(&top.transform());
        climbingSensors->BottomPoint = engine::Ref<engine::Transform>(&bottom.transform());
        climbingSensors->playerTransform = engine::Ref<engine::Transform>(&o.transform());
        climbingSensors->HookLayerMask = mask({"SimpleStaticObject", "ComplexStaticObject"});

        engine::GameObject& hand = o.createChild("Hand");
        hand.transform().setLocalPosition({0.3f, 1.4f, 0.2f});
        engine::GameObject& ropeObject = object("Rope");
        line = &ropeObject.addComponent<engine::LineRenderer>();
        line->setSharedMaterial(std::make_shared<engine::Material>(std::make_shared<engine::Shader>("Rope")));
        rope = &ropeObject.addComponent<Game::Rope>();
        rope->HookPlaceholder = engine::Ref<engine::Transform>(&hand.transform());
        driver->rope = engine::Ref<Game::Rope>(rope);

        feeder = &o.addComponent<StageInputFeeder>();
        feeder->driver = driver;
        feeder->input.lookPos = at + engine::Vec3{0, 1.5f, 50};
        driver->Initialization();
        driver->cameraTransform = engine::Ref<engine::Transform>(&camera->transform());
        driver->OnFallImpactCallback = [this](engine::Vec3 v) { landings.push_back(v); };
        driver->JumpEvent.add([this] { ++jumps; });
    }

    // A camera manager whose start mode (third person) and flight mode note
    // their configurations; it follows the hero.
    void buildCameraRig() {
        engine::GameObject& rig = object("CameraRig");
        rig.setActive(false);
        onFootMode =
            &rig.createChild("ThirdPerson").addComponent<ConfigRecorderMode>(Game::CameraManager::Type::ThirdPerson);
        flyMode = &rig.createChild("Fly").addComponent<ConfigRecorderMode>(Game::CameraManager::Type::Fly);
        cameraManager = &rig.createChild("Manager").addComponent<Game::CameraManager>();
        cameraManager->ActivateModeOnStart = engine::Ref<Game::CameraMode>(onFootMode);
        cameraManager->CameraTarget = engine::Ref<engine::Transform>(&body->transform());
        rig.setActive(true);
    }

    // A static box on `layerName`.
    engine::GameObject& box(engine::Vec3 centre, engine::Vec3 size, std::string_view layerName = "SimpleStaticObject") {
        engine::GameObject& o = object("Box");
        o.setLayer(layer(layerName));
        o.transform().setPosition(centre);
        o.addComponent<engine::BoxCollider>().setSize(size);
        return o;
    }

    // Physics steps (one per frame) for `seconds`.
    void run(float seconds) { frames(static_cast<int>(seconds / kDt + 0.5f)); }
    // Frames until `done` or `seconds` have passed; whether `done` came true.
    template <class Done>
    bool runUntil(float seconds, Done done) {
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
            frame();
            if (done()) return true;
        }
        return false;
    }
    // Puts the hero at `at`, still.
    void place(engine::Vec3 at) {
        rb->setPosition(at);
        body->transform().setPosition(at);
        rb->setVelocity(engine::Vec3::zero());
    }
    float horizontalSpeed() const {
        const engine::Vec3 v = rb->velocity();
        return std::sqrt(v.x * v.x + v.z * v.z);
    }

    Game::UpgradeList list;
    engine::Camera* camera = nullptr;
    engine::GameObject* body = nullptr;
    engine::Rigidbody* rb = nullptr;
    engine::CapsuleCollider* capsule = nullptr;
    engine::Animator* animator = nullptr;
    Game::Player* player = nullptr;
    AnimationController* driver = nullptr;
    Game::SurfaceSensor* sensor = nullptr;
    Game::ClimbingSensors* climbingSensors = nullptr;
    engine::LineRenderer* line = nullptr;
    Game::Rope* rope = nullptr;
    StageInputFeeder* feeder = nullptr;
    std::vector<engine::Vec3> landings;
    int jumps = 0;
    Game::CameraManager* cameraManager = nullptr;
    ConfigRecorderMode* onFootMode = nullptr;
    ConfigRecorderMode* flyMode = nullptr;
};

}  // namespace stagetest
