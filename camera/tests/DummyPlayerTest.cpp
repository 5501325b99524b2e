// The camera test dummy: how it walks by the hub's inputs in the third-person
// mode, walks to way points in the strategy and role-play modes, and stands
// still in every other mode and while the hub has not stepped yet.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "camera/demo/DummyPlayer.hpp"
#include "camera/framework/CameraInstance.hpp"
#include "camera/input/GameInput.hpp"
#include "camera/input/InputManager.hpp"
#include "camera/manager/CameraManager.hpp"
#include "camera/manager/MultiCamera.hpp"
#include "camera/modes/CameraMode.hpp"
#include "engine/math/Quat.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/testing/MathAssertions.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::testkit::nearVec;
using Game::CameraManager;
using Game::Character::CharacterController::DummyPlayer;
using Game::Character::Input::InputArray;
using Game::Character::Input::InputManager;
using Game::Character::Input::InputPreset;
using Game::Character::Input::InputType;

// An input preset that writes what the test tells it, every hub step.
class ScriptedPreset : public Game::Character::Input::GameInput {
public:
    InputPreset preset = InputPreset::ThirdPerson;
    std::optional<Vec2> move;
    std::optional<bool> sprint, aim, walk;
    std::optional<Vec3> waypoint;

    InputPreset PresetType() const override { return preset; }
    void UpdateInput(InputArray& inputs) override {
        if (move) SetInput(inputs, InputType::Move, *move);
        if (sprint) SetInput(inputs, InputType::Sprint, *sprint);
        if (aim) SetInput(inputs, InputType::Aim, *aim);
        if (walk) SetInput(inputs, InputType::Walk, *walk);
        if (waypoint) SetInput(inputs, InputType::WaypointPos, *waypoint);
    }
};

// A camera mode of any type that keeps the configuration modes asked of it.
class RecordingMode : public Game::CameraMode {
public:
    CameraManager::Type type = CameraManager::Type::ThirdPerson;
    std::vector<std::string> configModes;

    CameraManager::Type Type() const override { return type; }
    void SetCameraConfigMode(std::string_view mode) override { configModes.emplace_back(mode); }
    void GameUpdate() override {}
};

// The camera pitched 30 degrees down along +z, the hub with one scripted
// preset, the manager with one recording mode of the given type, and the
// dummy at the origin with a kinematic body.
class DummyPlayerTest : public engine::testkit::EngineTest {
protected:
    void build(CameraManager::Type type, InputPreset preset = InputPreset::ThirdPerson) {
        engine::GameObject& cameraObject = object("Camera");
        cameraObject.setActive(false);
        cameraObject.transform().setPosition({0.0f, 3.0f, -4.0f});
        cameraObject.transform().setRotation(engine::Quat::fromEuler(30.0f, 0.0f, 0.0f));
        cameraObject.addComponent<engine::Camera>().isMain = true;
        Game::MultiCamera& view = cameraObject.addComponent<Game::MultiCamera>();
        cameraObject.setActive(true);

        dummyObject = &object("Dummy");
        dummyObject->setActive(false);
        body = &dummyObject->addComponent<engine::Rigidbody>();
        body->setIsKinematic(true);
        dummy = &dummyObject->addComponent<DummyPlayer>();
        dummyObject->setActive(true);

        engine::GameObject& root = Game::CameraInstance::GetCameraRoot();
        root.setActive(false);
        engine::GameObject& input = root.createChild("CameraInput");
        hub = &input.addComponent<InputManager>();
        inputs = &input.addComponent<ScriptedPreset>();
        inputs->preset = preset;
        hub->InputPreset = preset;
        engine::GameObject& managerObject = root.createChild("CameraManager");
        CameraManager& manager = managerObject.addComponent<CameraManager>();
        mode = &root.createChild("Mode").addComponent<RecordingMode>();
        mode->type = type;
        manager.ViewCamera = engine::Ref<Game::MultiCamera>(&view);
        manager.CameraTarget = engine::Ref<engine::Transform>(&dummyObject->transform());
        manager.ActivateModeOnStart = engine::Ref<Game::CameraMode>(mode);
        root.setActive(true);
        frames(2);  // the hub has stepped and holds this frame's inputs
    }

    Vec3 at() const { return dummyObject->transform().position(); }
    // How far one physics step moves the dummy with the inputs held now.
    Vec3 oneStep() {
        const Vec3 before = at();
        dummy->onPhysicsStep();
        return at() - before;
    }

    engine::GameObject* dummyObject = nullptr;
    engine::Rigidbody* body = nullptr;
    DummyPlayer* dummy = nullptr;
    InputManager* hub = nullptr;
    ScriptedPreset* inputs = nullptr;
    RecordingMode* mode = nullptr;
};

TEST_F(DummyPlayerTest, InThirdPersonItWalksAlongTheFlattenedCameraAndSprintsOnlyWithTheStickFarOut) {
    struct Row {
        const char* what;
        Vec2 move;
        bool sprint, walk, aim;
        Vec3 step;  // per physics step
        const char* configMode;
    };
    const Row rows[] = {
        {"full stick forward", {0.0f, 1.0f}, false, false, false, {0.0f, 0.0f, 0.1f}, "Default"},
        {"full stick forward, sprinting", {0.0f, 1.0f}, true, false, false, {0.0f, 0.0f, 0.15f}, "Sprint"},
        {"a stick beyond full is cut to full", {2.0f, 0.0f}, false, false, false, {0.1f, 0.0f, 0.0f}, "Default"},
        // Squared length 0.49: not above 0.5, so no sprint.
        {"0.7 to the right, sprint held", {0.7f, 0.0f}, true, false, false, {0.07f, 0.0f, 0.0f}, "Default"},
        // Squared length 0.5041: a sprint, half as fast again.
        {"0.71 to the right, sprint held", {0.71f, 0.0f}, true, false, false, {0.1065f, 0.0f, 0.0f}, "Sprint"},
        {"walking halves the step and rules out the sprint",
         {0.0f, 1.0f},
         true,
         true,
         false,
         {0.0f, 0.0f, 0.05f},
         "Default"},
        {"aiming", {0.0f, 1.0f}, false, false, true, {0.0f, 0.0f, 0.1f}, "Aim"},
        {"a sprint wins over aiming", {0.0f, 1.0f}, true, false, true, {0.0f, 0.0f, 0.15f}, "Sprint"},
        {"aiming with the stick at rest", {0.0f, 0.0f}, false, false, true, {0.0f, 0.0f, 0.0f}, "Aim"},
    };
    build(CameraManager::Type::ThirdPerson);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        inputs->move = r.move;
        inputs->sprint = r.sprint;
        inputs->walk = r.walk;
        inputs->aim = r.aim;
        frame();
        mode->configModes.clear();
        EXPECT_TRUE(nearVec(oneStep(), r.step, 1e-5f));
        ASSERT_EQ(mode->configModes.size(), 1u);
        EXPECT_EQ(mode->configModes.back(), r.configMode);
        EXPECT_EQ(hub->InputPreset, InputPreset::ThirdPerson);
    }
}

TEST_F(DummyPlayerTest, InThirdPersonItFacesItsWayOrTheCameraWhileAiming) {
    build(CameraManager::Type::ThirdPerson);
    inputs->move = Vec2{1.0f, 0.0f};
    frame();
    oneStep();
    EXPECT_TRUE(nearVec(dummyObject->transform().forward(), {1.0f, 0.0f, 0.0f}, 1e-4f)) << "facing its way";
    inputs->aim = true;
    frame();
    oneStep();
    EXPECT_TRUE(nearVec(dummyObject->transform().forward(), {0.0f, 0.0f, 1.0f}, 1e-4f))
        << "facing the camera's level forward while aiming";
}

TEST_F(DummyPlayerTest, ItStandsStillWhileTheHubDoesNotReportItselfValid) {
    build(CameraManager::Type::ThirdPerson);
    inputs->move = Vec2{0.0f, 1.0f};
    frame();
    mode->configModes.clear();
    hub->IsValid = false;
    EXPECT_EQ(oneStep(), Vec3::zero());
    EXPECT_TRUE(mode->configModes.empty()) << "nor does it touch the camera configuration";
    hub->IsValid = true;
    EXPECT_TRUE(nearVec(oneStep(), {0.0f, 0.0f, 0.1f}, 1e-5f)) << "the same inputs move it once the hub is valid";
}

struct WaypointMode {
    CameraManager::Type type;
    InputPreset preset;
};

class DummyPlayerWaypoints : public DummyPlayerTest, public ::testing::WithParamInterface<WaypointMode> {};

TEST_P(DummyPlayerWaypoints, ItWalksToTheWayPointAndStandsStillWithinAMetreOfIt) {
    build(GetParam().type, GetParam().preset);
    hub->InputPreset = InputPreset::ThirdPerson;
    const Vec3 point{10.0f, 0.0f, 0.0f};
    inputs->waypoint = point;
    frame();
    EXPECT_EQ(hub->InputPreset, GetParam().preset) << "the step selects its preset";
    const float dt = engine.time().delta();
    // Each step covers the frame time's share of the way left.
    const Vec3 from = at();
    oneStep();
    EXPECT_TRUE(nearVec(at(), from + (point - from) * dt, 1e-4f));
    EXPECT_TRUE(nearVec(dummyObject->transform().forward(), {1.0f, 0.0f, 0.0f}, 1e-4f)) << "facing the point";
    EXPECT_TRUE(nearVec(body->position(), at(), 1e-5f)) << "the body follows the transform";

    // The way point stays after its input is gone; the dummy comes within a metre and stops there.
    inputs->waypoint.reset();
    frames(500);
    const float left = (point - at()).magnitude();
    EXPECT_LE(left, 1.0f);
    EXPECT_GT(left, 0.95f) << "it stops as soon as it is within a metre";
    const Vec3 stopped = at();
    frames(20);
    EXPECT_EQ(at(), stopped);

    // A new way point 0.9 m away is not walked to at all.
    inputs->waypoint = stopped + Vec3{0.0f, 0.0f, 0.9f};
    frames(5);
    EXPECT_EQ(at(), stopped);
}

INSTANTIATE_TEST_SUITE_P(Modes, DummyPlayerWaypoints,
                         ::testing::Values(WaypointMode{CameraManager::Type::RTS, InputPreset::RTS},
                                           WaypointMode{CameraManager::Type::RPG, InputPreset::RPG}),
                         [](const ::testing::TestParamInfo<WaypointMode>& i) {
                             return CameraManager::TypeName(i.param.type);
                         });

class DummyPlayerOtherModes : public DummyPlayerTest, public ::testing::WithParamInterface<CameraManager::Type> {};

TEST_P(DummyPlayerOtherModes, ItDoesNotMoveWhateverTheInputs) {
    build(GetParam());
    inputs->move = Vec2{0.0f, 1.0f};
    inputs->sprint = true;
    inputs->waypoint = Vec3{10.0f, 0.0f, 0.0f};
    frames(3);
    EXPECT_EQ(at(), Vec3::zero());
    EXPECT_TRUE(mode->configModes.empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, DummyPlayerOtherModes,
                         ::testing::Values(CameraManager::Type::ThirdPersonVehicle, CameraManager::Type::LookAt,
                                           CameraManager::Type::Orbit, CameraManager::Type::Dead,
                                           CameraManager::Type::FPS, CameraManager::Type::Debug,
                                           CameraManager::Type::None, CameraManager::Type::Shop,
                                           CameraManager::Type::Fly, CameraManager::Type::ThirdPersonBig),
                         [](const ::testing::TestParamInfo<CameraManager::Type>& i) {
                             return CameraManager::TypeName(i.param);
                         });

}  // namespace
