// The hero played through the on-screen controls alone: fingers on the move
// stick and the buttons are hit-tested by the interface, the widgets write
// the virtual input layer, the game's input preset turns it into the input
// hub's records, the player's physics step reads them, and his locomotion
// moves his body through the physics world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "camera/controls/ButtonHandler.hpp"
#include "camera/controls/Joystick.hpp"
#include "camera/framework/CameraInstance.hpp"
#include "camera/input/InputManager.hpp"
#include "camera/input/ThirdPersonInput.hpp"
#include "content/tests/HeroFixture.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventTrigger.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/UiTestHelpers.hpp"
#include "player/abilities/SuperKick.hpp"
#include "player/damage/HitEntity.hpp"

using engine::Vec2;
using engine::Vec3;
using Game::Character::Input::InputManager;

namespace {

// Steps the input hub at the start of each frame update, as the camera manager does.
class HubStepper : public engine::Behaviour {
    ENGINE_TYPE(HubStepper)
    void onUpdate() override { InputManager::Instance().GameUpdate(); }
};
ENGINE_REGISTER_TYPE(HubStepper, "Test.HubStepper", engine::Behaviour) {}

// Adds a touch screen, the input hub and a camera to the hero's stage. Tests act with numbered
// fingers only, and a finger keeps its number from touch to lift, so several can be down at once.
class HeroInputPlay : public herotest::HeroTest {
protected:
    // The order matters: the base makes the engine and scene, the interface and the hub come next,
    // then the hero, and last the camera that is assigned to him.
    void SetUp() override {
        HeroTest::SetUp();
        auto module = std::make_unique<engine::UiSystem>();
        // The plain pointer is taken before ownership moves into the engine; it stays usable while
        // the engine keeps the module.
        ui = module.get();
        engine.addModule(std::move(module));
        // A fixed screen size, so that the pixel positions below and the pushes of the finger mean
        // the same on every machine.
        ui->screen().setResolution(1000, 500, true);
        canvas = &scene->createObject("Canvas", true);
        canvas->addComponent<engine::Canvas>();

        // The move stick on the lower left, the buttons on the right.
        engine::GameObject& area = rect(*canvas, "MoveStick", 50, 50, 300, 300);
        area.addComponent<engine::Image>();
        // Kept inactive while it is put together, so the stick wakes with its thumb and base
        // already set.
        area.setActive(false);
        engine::GameObject& base = centred(area, "Base", 100);
        engine::GameObject& thumb = centred(area, "Thumb", 40);
        Game::Joystick& stick = area.addComponent<Game::Joystick>();
        stick.Thumb = engine::Ref<engine::GameObject>(thumb);
        stick.Base = engine::Ref<engine::GameObject>(base);
        area.setActive(true);
        stickArea = &area;
        // Buttons are 120 wide and placed 150 apart, to the right of the stick area that ends at x
        // = 350. None overlap, so a finger at a button's centre can hit only that one.
        jumpButton = &button("Jump", 800, 50);
        walkButton = &button("Walk", 800, 200);
        resetButton = &button("Reset", 650, 50);
        sprintButton = &button("Sprint", 650, 200);
        flyButton = &button("Fly", 650, 350);
        kickButton = &button("SuperKick", 500, 50);

        // The input hub with the game's preset, before the hero who keeps it.
        engine::GameObject& hubObject = Game::CameraInstance::GetCameraRoot().createChild("CameraInput");
        // Inactive until all three components are on it, so the hub, its preset and the stepper
        // start together.
        hubObject.setActive(false);
        hubObject.addComponent<InputManager>();
        hubObject.addComponent<Game::Character::Input::ThirdPersonInput>();
        hubObject.addComponent<HubStepper>();
        hubObject.setActive(true);

        // Also fills in player, body and driver, which everything after this uses.
        spawn();
        // The rendering camera behind him, looking the way he faces.
        engine::GameObject& camera = object("Camera");
        camera.transform().setPosition({0.0f, 2.0f, -4.0f});
        // The camera is unrotated at z = -4, so it looks along +z: stick up means +z and stick
        // right means +x, which the direction checks count on.
        player->cam = engine::Ref<engine::Transform>(&camera.transform());
        run(0.5f);  // he settles on the ground
    }

    // Anchors and pivot sit in the lower left corner, so x and y place the widget's own lower left
    // corner, measured from that of its parent.
    engine::GameObject& rect(engine::GameObject& parent, const std::string& name, float x, float y, float w, float h) {
        engine::GameObject& o = parent.createChild(name, true);
        auto& rt = static_cast<engine::RectTransform&>(o.transform());
        rt.setAnchorMin({0.0f, 0.0f});
        rt.setAnchorMax({0.0f, 0.0f});
        rt.setPivot({0.0f, 0.0f});
        rt.setAnchoredPosition({x, y});
        rt.setSizeDelta({w, h});
        return o;
    }
    // Anchors and pivot in the middle keep the widget centred on its parent whatever the size.
    engine::GameObject& centred(engine::GameObject& parent, const std::string& name, float size) {
        engine::GameObject& o = parent.createChild(name, true);
        auto& rt = static_cast<engine::RectTransform&>(o.transform());
        rt.setAnchorMin({0.5f, 0.5f});
        rt.setAnchorMax({0.5f, 0.5f});
        rt.setPivot({0.5f, 0.5f});
        rt.setSizeDelta({size, size});
        return o;
    }
    // A 120 x 120 button that holds the named virtual button while pressed,
    // wired as scene data wires it.
    engine::GameObject& button(const std::string& name, float x, float y) {
        engine::GameObject& o = rect(*canvas, name + "Button", x, y, 120, 120);
        o.addComponent<engine::Image>();
        Game::ButtonHandler& handler = o.addComponent<Game::ButtonHandler>();
        // The virtual button carries the bare name, while the widget object has "Button" added to
        // it.
        handler.Name = name;
        auto& trigger = o.addComponent<engine::EventTrigger>();
        const engine::Ref<engine::Component> target(&handler);
        // The handlers are named by text, so renaming those methods would not be caught by the
        // compiler, only by these tests.
        trigger.entry(engine::PointerEventType::Down).addStored(target, "SetDownState");
        trigger.entry(engine::PointerEventType::Up).addStored(target, "SetUpState");
        return o;
    }

    // A finger held on a button until release().
    void press(engine::GameObject& button, int finger) {
        // The frame after the touch lets the interface hit-test it; without one, press and release
        // could fall into the same update.
        engine.device().touchBegin(finger, engine::uitest::screenCenter(engine, button));
        frame();
    }
    void release(int finger) {
        engine.device().touchEnd(finger);
        frame();
    }

    // A finger on the stick pushed `push` pixels (x right, y up) for `seconds`, then lifted.
    void holdStick(Vec2 push, float seconds, int finger = 0) {
        // The thumb goes out in two moves, half way and then fully, like a real drag. After the
        // lift only one frame is run, so he may still be moving when this returns.
        const Vec2 centre = engine::uitest::screenCenter(engine, *stickArea);
        engine.device().touchBegin(finger, centre);
        frame();
        engine.device().touchMove(finger, centre + push * 0.5f);
        frame();
        engine.device().touchMove(finger, centre + push);
        run(seconds);
        engine.device().touchEnd(finger);
        frame();
    }

    Vec3 position() const { return player->transform().position(); }
    float horizontalSpeed() const {
        const Vec3 v = body->get<engine::Rigidbody>()->velocity();
        // Height is left out, so settling or falling does not count as running.
        return std::hypot(v.x, v.z);
    }

    engine::UiSystem* ui = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* stickArea = nullptr;
    engine::GameObject* jumpButton = nullptr;
    engine::GameObject* walkButton = nullptr;
    engine::GameObject* resetButton = nullptr;
    engine::GameObject* sprintButton = nullptr;
    engine::GameObject* flyButton = nullptr;
    engine::GameObject* kickButton = nullptr;
};

TEST_F(HeroInputPlay, PushingTheStickForwardRunsHimForwardAndLettingGoStopsHim) {
    const Vec3 start = position();
    holdStick({0.0f, 100.0f}, 2.0f);
    const Vec3 moved = position();
    EXPECT_GT(moved.z - start.z, 3.0f) << "two seconds of full stick run him several metres ahead";
    EXPECT_LT(std::fabs(moved.x - start.x), 0.5f) << "straight ahead, not sideways";
    EXPECT_NEAR(moved.y, start.y, 0.2f) << "on the ground";

    // Time to slow down, after which both his speed and the distance covered since the lift must
    // be small.
    run(1.5f);
    EXPECT_LT(horizontalSpeed(), 0.3f) << "he stops once the finger is off the stick";
    EXPECT_LT(position().z - moved.z, 2.0f);
}

TEST_F(HeroInputPlay, PushingTheStickRightRunsHimToTheRight) {
    const Vec3 start = position();
    holdStick({100.0f, 0.0f}, 2.0f);
    EXPECT_GT(position().x - start.x, 3.0f);
}

TEST_F(HeroInputPlay, HoldingWalkHalvesHisPace) {
    Vec3 start = position();
    holdStick({0.0f, 100.0f}, 2.0f);
    const float running = position().z - start.z;
    // He comes to rest first, so that the walk is measured from a standstill just as the run was.
    run(1.5f);

    // The walk button held by a second finger while the first pushes the stick.
    const Vec2 walkAt = engine::uitest::screenCenter(engine, *walkButton);
    // Finger 1, because holdStick() uses finger 0 unless told otherwise.
    engine.device().touchBegin(1, walkAt);
    frame();
    start = position();
    holdStick({0.0f, 100.0f}, 2.0f);
    engine.device().touchEnd(1);
    frame();
    const float walking = position().z - start.z;
    EXPECT_GT(walking, 0.5f);
    // The bound is looser than a half because both runs include speeding up: had he run 8 m, the
    // walk would have to stay under 6 m.
    EXPECT_LT(walking, running * 0.75f) << "walking " << walking << " m against running " << running << " m";
}

TEST_F(HeroInputPlay, TappingJumpLiftsHimOffTheGroundAndHeLandsAgain) {
    const float ground = position().y;
    ASSERT_TRUE(engine::uitest::tap(engine, *jumpButton)) << "the jump button is hit where a finger presses";
    float highest = ground;
    // Six seconds of frames, with the peak recorded in each one, so the test need not know when
    // the jump is at its highest.
    for (int i = 0; i < 300; ++i) {
        frame();
        highest = std::max(highest, position().y);
    }
    EXPECT_GT(highest - ground, 3.0f) << "the hero's jump lifts him metres high";
    EXPECT_NEAR(position().y, ground, 0.3f) << "and he comes down again";
}

TEST_F(HeroInputPlay, TappingResetStandsAHurtHeroUpAgainWhereHeIs) {
    holdStick({0.0f, 100.0f}, 0.5f);
    // Half of his full health: enough to be hurt, not enough to die, so the reset meets a living
    // hero.
    player->OnHit(Game::DamageType::Instant, nullptr, player->Health.Max * 0.5f, position(), Vec3::up(), 0.0f);
    ASSERT_LT(player->Health.Current, player->Health.Max);
    ASSERT_FALSE(player->Dead);
    // Taken after the hit, so a push from it is not mistaken for the reset moving him.
    const Vec3 here = position();
    ASSERT_TRUE(engine::uitest::tap(engine, *resetButton));
    frame();
    EXPECT_FLOAT_EQ(player->Health.Current, player->Health.Max) << "the reset refills him";
    EXPECT_LT(std::hypot(position().x - here.x, position().z - here.z), 1.0f) << "in place";
}

TEST_F(HeroInputPlay, TheSprintButtonSprintsOnTheGroundButNotWithFlyHeldOrOutOfStamina) {
    using MoveState = Game::Player::MoveState;
    const Vec2 centre = engine::uitest::screenCenter(engine, *stickArea);
    // Finger 0 keeps the stick pushed through the whole test, since he has to be running for the
    // sprint to show. Fingers 1 and 2 work the sprint and fly buttons on top of it.
    engine.device().touchBegin(0, centre);
    frame();
    engine.device().touchMove(0, centre + Vec2{0.0f, 100.0f});
    press(*sprintButton, 1);
    run(0.5f);
    EXPECT_EQ(player->state, MoveState::Sprint);
    // Read only once he is sprinting, so the drop over the next half second is the sprint's own
    // cost.
    const float stamina = player->stats.stamina.Current;
    run(0.5f);
    EXPECT_LT(player->stats.stamina.Current, stamina) << "sprinting costs stamina";

    press(*flyButton, 2);
    frame();
    EXPECT_EQ(player->state, MoveState::Default) << "sprint and fly together do not sprint";
    // The sprint finger never left its button, so lifting the fly finger alone must bring the
    // sprint back.
    release(2);
    frame();
    EXPECT_EQ(player->state, MoveState::Sprint);

    player->stats.stamina.Current = 0.2f;  // below the 0.4 a second of sprinting costs
    frame();
    EXPECT_EQ(player->state, MoveState::Default) << "without stamina the sprint is dropped";
    release(1);
    engine.device().touchEnd(0);
    frame();
}

TEST_F(HeroInputPlay, TwoFlyTapsWithinAThirdOfASecondSwitchToFlightOnce) {
    driver->UseSuperFly = true;
    ASSERT_FALSE(player->IsFlying());
    ASSERT_TRUE(engine::uitest::tap(engine, *flyButton));
    frame();
    EXPECT_TRUE(player->IsFlying());
    ASSERT_TRUE(engine::uitest::tap(engine, *flyButton));  // 0.06 s after the first
    frame();
    EXPECT_TRUE(player->IsFlying()) << "the second tap came too soon to switch back";
    EXPECT_EQ(player->state, Game::Player::MoveState::Fly);

    // Half a second is longer than the third that blocks a repeated switch, even when counted from
    // the second tap.
    run(0.5f);
    ASSERT_TRUE(engine::uitest::tap(engine, *flyButton));
    frame();
    EXPECT_FALSE(player->IsFlying()) << "a later tap lands him again";
}

TEST_F(HeroInputPlay, TheKickButtonShowsWithSomeoneInFrontOfHimAndATapKicksHim) {
    Game::SuperKick* kick = body->getInChildren<Game::SuperKick>(true);
    ASSERT_NE(kick, nullptr);
    // The kick gets its button before it is enabled, so its first update already has one to hide.
    kick->SuperKickButton = engine::Ref<engine::GameObject>(kickButton);
    kick->setEnabled(true);
    run(0.1f);
    EXPECT_FALSE(kickButton->activeSelf()) << "nobody to kick";
    EXPECT_FALSE(engine::uitest::tap(engine, *kickButton)) << "a hidden button cannot be tapped";

    engine::GameObject& npc = object("Npc");
    npc.setLayer(engine.settings().layerFromName("Character"));
    // A metre ahead along +z, the way he faces, and a metre up, since the box is centred on its
    // object while his position is at his feet.
    npc.transform().setPosition(position() + Vec3(0.0f, 1.0f, 1.0f));
    npc.addComponent<engine::Rigidbody>().setIsKinematic(true);  // stays in reach when kicked
    npc.addComponent<engine::BoxCollider>().setSize({0.5f, 1.6f, 0.5f});
    Game::HitEntity& victim = npc.addComponent<Game::HitEntity>();
    victim.Health.Setup(500.0f, 500.0f);
    run(0.1f);
    ASSERT_TRUE(kickButton->activeSelf());
    ASSERT_TRUE(engine::uitest::tap(engine, *kickButton));
    // One second lets the kick land. The exact health afterwards, 500 - 100 = 400, also shows that
    // a single tap hits only once.
    run(1.0f);
    EXPECT_FLOAT_EQ(victim.Health.Current, 400.0f);
    EXPECT_FALSE(kickButton->activeSelf()) << "hidden while the kick cools down";

    // Together with the second above, about 3.5 s since the first tap, by which time the button
    // must be showing again.
    run(2.5f);
    ASSERT_TRUE(kickButton->activeSelf());
    ASSERT_TRUE(engine::uitest::tap(engine, *kickButton));
    run(1.0f);
    EXPECT_FLOAT_EQ(victim.Health.Current, 300.0f) << "the next tap after the cool-down kicks again";
}

}  // namespace
