#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/controls/Joystick.hpp"
#include "camera/controls/MobileControls.hpp"
#include "camera/framework/CameraInstance.hpp"
#include "camera/framework/CursorLocking.hpp"
#include "camera/input/InputManager.hpp"
#include "camera/input/InputWrapper.hpp"
#include "camera/input/ThirdPersonInput.hpp"
#include "camera/tests/ControlsFixture.hpp"
#include "engine/core/Error.hpp"
#include "engine/testing/MathAssertions.hpp"

using namespace Game;
using namespace Game::Character::Input;
using engine::Vec2;
using engine::testkit::nearVec;

namespace {

// Stands in for the camera manager: steps the hub at the start of every frame update.
class HubStepper : public engine::Behaviour {
public:
    void onUpdate() override { InputManager::Instance().GameUpdate(); }
};

// Reads the hub in every physics step, as the player does.
class PhysicsReader : public engine::Behaviour {
public:
    void onPhysicsStep() override {
        const InputManager& hub = InputManager::Instance();
        moves.push_back(hub.GetInput(InputType::Move, Vec2{}));
        jumps.push_back(hub.GetInput(InputType::Jump, false));
    }
    std::vector<Vec2> moves;
    std::vector<bool> jumps;
};

class InputManagerTest : public Game::testing::ControlsTest {
protected:
    InputManager& makeHub(bool stepper = true) {
        engine::GameObject& root = CameraInstance::GetCameraRoot();
        engine::GameObject& o = root.createChild("CameraInput");
        o.setActive(false);
        InputManager& hub = o.addComponent<InputManager>();
        o.addComponent<ThirdPersonInput>();
        if (stepper) o.addComponent<HubStepper>();
        o.setActive(true);
        return hub;
    }
    void pressButton(const std::string& name) {
        if (!engine.input().buttonExists(name)) engine.input().registerButton(name);
        engine.input().pressButton(name);
    }
};

TEST_F(InputManagerTest, RecordsStartInvalidEnabledAndInTypeOrder) {
    InputManager& hub = makeHub(false);
    EXPECT_EQ(&InputManager::Instance(), &hub);
    EXPECT_EQ(hub.GetInputArray().size(), 19u);
    for (int i = 0; i < kInputCount; ++i) {
        const Input& record = hub.GetInput(static_cast<InputType>(i));
        EXPECT_EQ(static_cast<int>(record.Type), i);
        EXPECT_FALSE(record.Valid);
        EXPECT_TRUE(record.Enabled);
    }
    EXPECT_FALSE(hub.IsValid);
    EXPECT_FALSE(hub.GetInput(InputType::Jump, false));  // before the first step
    EXPECT_NE(dynamic_cast<ThirdPersonInput*>(hub.GetInputPresetCurrent()), nullptr);
    EXPECT_THROW(hub.GetInput(static_cast<InputType>(19)), engine::Error);
    EXPECT_THROW(hub.GetInput(static_cast<InputType>(-1)), engine::Error);
}

TEST_F(InputManagerTest, InputGroupsSwitchTheirRecordRanges) {
    InputManager& hub = makeHub(false);
    struct Case {
        InputGroup group;
        int first, last;  // enabled records, inclusive; last < first: none
    };
    for (const Case c : {Case{InputGroup::CameraMove, 0, 5}, Case{InputGroup::Character, 6, 17},
                         Case{InputGroup::All, 0, 18}, Case{InputGroup::None, 0, -1}}) {
        hub.EnableInputGroup(InputGroup::All, false);
        hub.EnableInputGroup(c.group, true);
        for (int i = 0; i < kInputCount; ++i)
            EXPECT_EQ(hub.GetInput(static_cast<InputType>(i)).Enabled, i >= c.first && i <= c.last)
                << static_cast<int>(c.group) << " record " << i;
    }
}

TEST_F(InputManagerTest, EachButtonReachesItsInput) {
    makeHub();
    struct Case {
        const char* button;
        InputType input;
    };
    const Case cases[] = {
        {"Reset", InputType::Reset},         {"Aim", InputType::Aim},      {"Fire", InputType::Fire},
        {"Crouch", InputType::Crouch},       {"Walk", InputType::Walk},    {"Jump", InputType::Jump},
        {"Sprint", InputType::Sprint},       {"Jab", InputType::MeleeArm}, {"Cross", InputType::MeleeFoot},
        {"ShootRope", InputType::ShootRope}, {"Fly", InputType::Fly},      {"Action", InputType::Action}};
    for (const Case& c : cases) {
        pressButton(c.button);
        frame();
        const InputManager& hub = InputManager::Instance();
        for (const Case& other : cases)
            EXPECT_EQ(hub.GetInput(other.input, false), &other == &c) << c.button << " -> " << other.button;
        engine.input().releaseButton(c.button);
    }
    // The preset never writes these.
    for (InputType never : {InputType::Pan, InputType::Zoom, InputType::Die, InputType::WaypointPos})
        EXPECT_FALSE(InputManager::Instance().GetInput(never).Valid);
}

TEST_F(InputManagerTest, ADisabledRecordStaysInvalidWhileItsButtonIsHeld) {
    InputManager& hub = makeHub();
    hub.EnableInputGroup(InputGroup::Character, false);
    pressButton("Jump");
    frame();
    EXPECT_FALSE(hub.GetInput(InputType::Jump).Valid);
    EXPECT_FALSE(hub.GetInput(InputType::Jump, false));
    EXPECT_TRUE(hub.GetInput(InputType::Rotate).Valid);  // the camera group still writes
}

TEST_F(InputManagerTest, RotateReadsTheLookAxesOrTheMouseWhileTheCursorIsLocked) {
    InputManager& hub = makeHub();
    frame();
    EXPECT_TRUE(hub.GetInput(InputType::Rotate).Valid);
    EXPECT_TRUE(nearVec(hub.GetInput(InputType::Rotate, Vec2{9, 9}), {0, 0}, 0.0f));

    CursorLocking::SetIsLocked(true);
    engine.device().pointerMove({30, -20});  // Mouse X/Y: motion times 0.1
    frame();
    EXPECT_TRUE(nearVec(hub.GetInput(InputType::Rotate, Vec2{}), {3, -2}, 1e-5f));

    engine.input().registerAxis("Horizontal_R");
    engine.input().setAxis("Horizontal_R", 0.25f);
    engine.device().pointerMove({60, -20});
    frame();
    EXPECT_TRUE(nearVec(hub.GetInput(InputType::Rotate, Vec2{}), {0.25f, 0}, 1e-6f));  // look input wins
}

TEST_F(InputManagerTest, TheStickDrivesMoveAndThePlayersPhysicsStepSeesThePreviousFrame) {
    // The on-screen move stick, driven by a finger.
    engine::GameObject& area = makeBox(*canvas, "Stick", 100, 100, 200, 200);
    area.setActive(false);
    Joystick& stick = area.addComponent<Joystick>();
    stick.Thumb = engine::Ref<engine::GameObject>(makeCentred(area, "Thumb", 40));
    stick.Base = engine::Ref<engine::GameObject>(makeCentred(area, "Base", 100));
    stick.StaticPosition = true;
    area.setActive(true);
    InputManager& hub = makeHub();
    PhysicsReader& player = scene->createObject("Player").addComponent<PhysicsReader>();
    frame();

    touchDown(0, {290, 200});  // 90 of 100 to the right
    const Vec2 first = hub.GetInput(InputType::Move, Vec2{});
    // The pad filter: the first sample weighs 1 of 1 + 0.6 + ... + 0.6^8.
    float weights = 0.0f;
    for (float w = 1.0f, i = 0; i < 9; ++i, w *= 0.6f) weights += w;
    EXPECT_NEAR(first.x, 0.9f / weights, 1e-5f);
    ASSERT_GE(player.moves.size(), 2u);
    EXPECT_EQ(player.moves.back(), (Vec2{0, 0}));  // this frame's physics step ran before the hub's step

    frame();
    EXPECT_NEAR(player.moves.back().x, first.x, 1e-6f);  // next frame: what the hub held after the last frame

    touchUp(0);
    const float released = hub.GetInput(InputType::Move, Vec2{}).x;
    EXPECT_GT(released, 0.0f);  // it decays over several frames, not at once
    float last = released;
    for (int i = 0; i < 8; ++i) {
        frame();
        const float now = hub.GetInput(InputType::Move, Vec2{}).x;
        EXPECT_LT(now, last);
        last = now;
    }
    frame();
    EXPECT_EQ(hub.GetInput(InputType::Move, Vec2{9, 9}), (Vec2{0, 0}));  // nine zero samples later
}

TEST_F(InputManagerTest, AHubMadeOnDemandHasNoPresetAndCannotStep) {
    InputManager& hub = InputManager::Instance();
    EXPECT_EQ(hub.gameObject().name(), "CameraInput");
    EXPECT_EQ(hub.gameObject().parent(), &CameraInstance::GetCameraRoot());
    EXPECT_EQ(&InputManager::Instance(), &hub);
    hub.GameUpdate();
    hub.GameUpdate();
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(hub.IsValid);
    EXPECT_FALSE(hub.GetInput(InputType::Rotate).Valid);
    EXPECT_FALSE(hub.SetInputPreset(InputPreset::ThirdPerson));
}

TEST_F(InputManagerTest, APresetOfAnotherTypeIsNotTakenAndTheCurrentOneKeepsStepping) {
    InputManager& hub = makeHub();
    EXPECT_FALSE(hub.SetInputPreset(InputPreset::RTS));
    EXPECT_EQ(hub.InputPreset, InputPreset::ThirdPerson);
    hub.InputPreset = InputPreset::Orbit;  // no such preset beside the hub
    pressButton("Fire");
    frame();
    EXPECT_TRUE(hub.GetInput(InputType::Fire, false));
}

TEST_F(InputManagerTest, OnADeviceTheTouchLayerIsSwitchedOn) {
    InputManager& hub = makeHub();
    frame();
    EXPECT_TRUE(hub.MobileInput);  // the test platform is the game's: Android
    EXPECT_TRUE(InputWrapper::Mobile);
    engine::GameObject* layer = CameraInstance::GetCameraRoot().findChild("MobileControls");
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->activeInHierarchy());
    EXPECT_TRUE(layer->get<MobileControls>()->enabled());
}

TEST(InputManagerEditor, InTheEditorTheTouchLayerStaysOff) {
    engine::FixedWallClock clock;
    engine::EngineOptions options = engine::testkit::testOptions(clock, {});
    options.settings.app.platform = engine::Platform::Editor;
    engine::Engine engine(std::move(options));
    engine::Scene& scene = engine.world().createScene("Editor", -1, {});
    engine.world().setActiveScene(&scene);
    engine::GameObject& o = scene.createObject("CameraInput");
    o.setActive(false);
    InputManager& hub = o.addComponent<InputManager>();
    o.addComponent<ThirdPersonInput>();
    o.setActive(true);
    engine.step(0.02f);
    hub.GameUpdate();
    EXPECT_FALSE(hub.MobileInput);
    EXPECT_FALSE(InputWrapper::Mobile);
    EXPECT_EQ(engine.world().find("GameCamera/MobileControls"), nullptr);
}

}  // namespace
