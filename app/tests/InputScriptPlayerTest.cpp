/*
 * Plays scripted input timelines against a live engine scene and checks when touches, buttons,
 * axes and keys take effect. A test parses JSON text into a script, hands it to a player and steps
 * the engine frame by frame, with the player acting after each frame. Some input can be read at
 * once by the probe that follows, some only a frame later, and the expected times rest on that
 * difference. Play stops at the first fault, which stays in the fixture for the test to inspect.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/InputScript.hpp"
#include "app/InputScriptPlayer.hpp"
#include "camera/controls/Joystick.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiSystem.hpp"

using app::InputScript;
using app::InputScriptFault;
using app::InputScriptPlayer;

namespace {

// Frame length in seconds, also the unit of the tolerances below: half a frame pins a change to
// one frame, while one and a half frames leave room for float rounding when two times are added.
constexpr float kDt = 0.02f;

// A 1000 x 500 screen with an overlay canvas in the test scene "Test", and
// the real on-screen controls placed on it.
class ScriptPlay : public engine::testkit::EngineTest {
protected:
    // The base fixture is constructed first, so `engine` and `scene` can already be used here.
    ScriptPlay() {
        engine::UiSystem* ui = engine.module<engine::UiSystem>();
        ui->screen().setResolution(1000, 500, true);
        canvas = &scene->createObject("Canvas", true);
        canvas->addComponent<engine::Canvas>();
    }

    // A widget with an image, its lower-left corner at (x, y) pixels.
    engine::GameObject& box(engine::GameObject& parent, const std::string& name, float x, float y, float w, float h) {
        // With both anchors and the pivot at the parent's corner, the anchored position is the
        // offset of the lower-left corner and the size delta is the full size. The cast below is
        // unchecked, so the child must have been created with a RectTransform.
        engine::GameObject& o = parent.createChild(name, true);
        auto& rt = static_cast<engine::RectTransform&>(o.transform());
        rt.setAnchorMin({0, 0});
        rt.setAnchorMax({0, 0});
        rt.setPivot({0, 0});
        rt.setAnchoredPosition({x, y});
        rt.setSizeDelta({w, h});
        o.addComponent<engine::Image>();
        return o;
    }
    // Centres a square on its parent through anchors and pivot of one half. Unlike box() it adds
    // no image.
    engine::GameObject& centred(engine::GameObject& parent, const std::string& name, float size) {
        engine::GameObject& o = parent.createChild(name, true);
        auto& rt = static_cast<engine::RectTransform&>(o.transform());
        rt.setAnchorMin({0.5f, 0.5f});
        rt.setAnchorMax({0.5f, 0.5f});
        rt.setPivot({0.5f, 0.5f});
        rt.setSizeDelta({size, size});
        return o;
    }
    // A fixed stick of 200 x 200 whose centre is (200, 200).
    Game::Joystick& stick(const std::string& name) {
        // The corner at 100 plus half of the 200 pixel side gives the centre at 200 on both axes.
        engine::GameObject& area = box(*canvas, name, 100, 100, 200, 200);
        // The area stays inactive until Thumb and Base are assigned, so the joystick is never
        // active half wired.
        area.setActive(false);
        engine::GameObject& base = centred(area, "Base", 100);
        engine::GameObject& thumb = centred(area, "Thumb", 40);
        auto& s = area.addComponent<Game::Joystick>();
        s.Thumb = engine::Ref<engine::GameObject>(thumb);
        s.Base = engine::Ref<engine::GameObject>(base);
        s.StaticPosition = true;
        area.setActive(true);
        return s;
    }

    // A parse error marks the test as failed but does not end it: the caller goes on with an empty
    // script. ADD_FAILURE is used because the ASSERT macros cannot return from a function that has
    // a result.
    InputScript script(const std::string& text) {
        InputScriptFault fault;
        std::optional<InputScript> s = app::parseInputScript(text, fault);
        if (!s) ADD_FAILURE() << fault.text();
        return s ? *s : InputScript{};
    }

    // Runs frames with the player after each, calling `probe` with the
    // script's clock after every frame; returns false at the first fault.
    bool play(InputScriptPlayer& player, int frames, const std::function<void(float)>& probe = {}) {
        // The order matters: the engine frame runs first, then the player injects input, then the
        // probe looks. A probe therefore sees input that acts at once in the same frame, but edges
        // and device input only in the next. On a fault the probe is skipped for that frame.
        for (int i = 0; i < frames; ++i) {
            frame(kDt);
            if (!player.afterFrame(engine, fault)) return false;
            if (probe) probe(player.time());
        }
        return true;
    }

    engine::GameObject* canvas = nullptr;
    // Filled through play() when the player reports a fault.
    InputScriptFault fault;
};

// When a value first holds and when it stops, on the script's clock.
struct Span {
    std::optional<float> from, to;
    // Records only the first rise and the first fall after it. Samples off, on, on, off at 0.02,
    // 0.04, 0.06 and 0.08 give `from` 0.04 and `to` 0.08; the leading off sample does not end the
    // span because `from` is still empty.
    void see(bool on, float t) {
        if (on && !from) from = t;
        if (!on && from && !to) to = t;
    }
};

TEST_F(ScriptPlay, ADragOnTheRealStickWritesItsAxisUntilTheFingerLifts) {
    stick("MoveStick");
    InputScriptPlayer player(script(R"({"scene": "Test", "events": [
        {"at": 0.1, "touch": "MoveStick", "drag": [0, 50], "hold": 0.3}]})"));
    Span vertical;
    ASSERT_TRUE(play(player, 40, [&](float t) {
        const float v = engine.input().getAxis("Vertical");
        if (v != 0.0f) {
            EXPECT_NEAR(v, 0.5f, 1e-5f) << "50 of the base's 100 pixels up";
        }
        vertical.see(v != 0.0f, t);
    })) << fault.text();
    ASSERT_TRUE(vertical.from && vertical.to);
    // Down in the frame after 0.1 s, moved in the next: the axis is written from then.
    EXPECT_NEAR(*vertical.from, 0.1f + 2 * kDt, kDt * 0.5f);
    // The finger goes down at 0.1 s and is held 0.3 s, so it lifts at 0.4 s and the axis lets go
    // about a frame later, at 0.42 s within 0.03 s.
    EXPECT_NEAR(*vertical.to, 0.4f + kDt, kDt * 1.5f);
    EXPECT_TRUE(player.finished());
}

TEST_F(ScriptPlay, ATapGoesThroughTheInterfaceToTheButtonUnderTheFinger) {
    engine::GameObject& jump = box(*canvas, "JumpButton", 700, 100, 120, 120);
    int clicks = 0;
    jump.addComponent<engine::Button>().onClick.add([&] { ++clicks; });
    // A click here adds 100, so a tap that lands on the wrong button cannot pass for a right one:
    // one hit and one miss would give 101, not 2.
    box(*canvas, "Decoy", 400, 100, 120, 120).addComponent<engine::Button>().onClick.add([&] { clicks += 100; });
    InputScriptPlayer player(script(R"({"scene": "Test", "events": [
        {"at": 0, "touch": "JumpButton"}, {"at": 0.5, "touch": "Canvas/JumpButton"}]})"));
    // Forty frames make 0.8 s, enough for the second tap at 0.5 s to be pressed and released.
    ASSERT_TRUE(play(player, 40)) << fault.text();
    EXPECT_EQ(clicks, 2) << "two taps, by name and by path";
}

TEST_F(ScriptPlay, AButtonIsPressedForItsHoldAndAnAxisKeepsOrReturnsItsValue) {
    // Names are registered before play, since an unregistered axis is a fault and an unregistered
    // button is looked up as a key.
    engine.input().registerButton("Jump");
    engine.input().registerAxis("Horizontal_R");
    engine.input().registerAxis("Lean");
    InputScriptPlayer player(script(R"({"scene": "Test", "events": [
        {"at": 0.2, "button": "Jump", "hold": 0.1},
        {"at": 0.2, "axis": "Horizontal_R", "value": -0.75, "hold": 0.2},
        {"at": 0.3, "axis": "Lean", "value": 0.25}]})"));
    Span held, axis;
    ASSERT_TRUE(play(player, 50, [&](float t) {
        held.see(engine.input().getButton("Jump"), t);
        // Exact comparison is sound here: -0.75 and 0.25 have exact binary forms, so parsing does
        // not round them.
        axis.see(engine.input().getAxis("Horizontal_R") == -0.75f, t);
    }));
    // The optionals are dereferenced below, so a missing edge has to end the test here.
    ASSERT_TRUE(held.from && held.to && axis.from && axis.to);
    EXPECT_NEAR(*held.from, 0.2f, kDt * 0.5f) << "pressed right after the frame that reached 0.2 s";
    EXPECT_NEAR(*held.to, 0.3f, kDt * 1.5f);
    EXPECT_NEAR(*axis.from, 0.2f, kDt * 0.5f);
    EXPECT_NEAR(*axis.to, 0.4f, kDt * 1.5f);
    // The hold ended at 0.2 + 0.2 = 0.4 s, and the axis went back to zero.
    EXPECT_EQ(engine.input().getAxis("Horizontal_R"), 0.0f);
    EXPECT_EQ(engine.input().getAxis("Lean"), 0.25f) << "without a hold the value stays";
    EXPECT_TRUE(player.finished());
}

TEST_F(ScriptPlay, APressLandsAsOneDownEdgeInTheNextFrame) {
    engine.input().registerButton("Fire");
    InputScriptPlayer player(script(R"({"scene": "Test", "events": [{"at": 0, "button": "Fire"}]})"));
    std::vector<bool> downs;
    ASSERT_TRUE(play(player, 4, [&](float) { downs.push_back(engine.input().getButtonDown("Fire")); }));
    // Pressed after the first frame: a down edge in the second frame only.
    EXPECT_EQ(downs, (std::vector<bool>{false, true, false, false}));
}

TEST_F(ScriptPlay, AButtonThatIsNoVirtualButtonPressesTheKeyOfThatName) {
    InputScriptPlayer player(script(R"({"scene": "Test", "events": [
        {"at": 0.1, "button": "L", "hold": 0.1},
        {"at": 0.3, "button": "Back"}]})"));
    // Unlike a virtual button, which the probe sees in the frame of the press, L shows up one
    // frame late: down at 0.12 s instead of 0.1 s, up at about 0.22 s instead of 0.2 s.
    Span l;
    int lDowns = 0, backDowns = 0;
    ASSERT_TRUE(play(player, 30, [&](float t) {
        l.see(engine.input().getKey(engine::KeyCode::L), t);
        lDowns += engine.input().getKeyDown(engine::KeyCode::L);
        backDowns += engine.input().getKeyDown(engine::kBackKey);
    })) << fault.text();
    ASSERT_TRUE(l.from && l.to);
    // A key reaches the game through the device, in the input phase of the frame after.
    EXPECT_NEAR(*l.from, 0.1f + kDt, kDt * 0.5f);
    EXPECT_NEAR(*l.to, 0.2f + kDt, kDt * 1.5f) << "held for its hold, then let go";
    EXPECT_EQ(lDowns, 1);
    EXPECT_EQ(backDowns, 1) << "\"Back\" is the device's back key";
    EXPECT_TRUE(player.finished());
}

// One row of the fault table. `what` becomes part of the test's name, so it must be unique and
// made of letters and digits; `problem` need only be a part of the message.
struct PlayFault {
    const char* what;
    const char* events;
    int line;
    const char* member;
    const char* problem;
};

class ScriptPlayFaults : public ScriptPlay, public ::testing::WithParamInterface<PlayFault> {};

TEST_P(ScriptPlayFaults, StopThePlayWithTheEventsLineAndMember) {
    engine.input().registerButton("Jump");
    box(*canvas, "Panel", 0, 0, 50, 50);
    // Created without the flag that the canvas and the widgets get, so it is in the scene but does
    // not count as an interface object.
    scene->createObject("NotAWidget");
    const PlayFault& f = GetParam();
    InputScriptPlayer player(script(std::string("{\"scene\": \"Test\", \"events\": [\n") + f.events + "\n]}"));
    EXPECT_FALSE(play(player, 10));
    EXPECT_EQ(fault.line, f.line);
    EXPECT_EQ(fault.member, f.member);
    EXPECT_NE(fault.problem.find(f.problem), std::string::npos) << fault.text();
    // Jump's hold of 5 s outlasts the ten frames, so a press would still be visible here.
    EXPECT_FALSE(engine.input().getButton("Jump")) << "nothing after the fault is played";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptPlayFaults,
    ::testing::Values(
        PlayFault{"NoSuchWidget", R"({"at": 0, "touch": "Panel"},
{"at": 0.05, "touch": "FireButton"}, {"at": 0.1, "button": "Jump", "hold": 5})",
                  3, "events[1].touch",
                  "no active interface object named 'FireButton' in the scene Test (it has Canvas, Panel"},
        PlayFault{"NotAnInterfaceObject",
                  R"({"at": 0, "touch": "NotAWidget"}, {"at": 0.1, "button": "Jump", "hold": 5})", 2, "events[0].touch",
                  "no active interface object"},
        PlayFault{"NoSuchButton", R"({"at": 0, "button": "Jupm"}, {"at": 0.1, "button": "Jump", "hold": 5})", 2,
                  "events[0].button", "no virtual button is registered and no key is named 'Jupm'"},
        PlayFault{"NoSuchAxis",
                  R"({"at": 0, "axis": "Sideways", "value": 1}, {"at": 0.1, "button": "Jump", "hold": 5})", 2,
                  "events[0].axis", "no virtual axis named 'Sideways'"}),
    [](const ::testing::TestParamInfo<PlayFault>& info) { return std::string(info.param.what); });

TEST_F(ScriptPlay, TheClockWaitsForTheScriptsSceneAndTheEndStopsTheRun) {
    engine.input().registerButton("Jump");
    // This script asks for the scene "Game" while the fixture runs "Test", so even an event due at
    // 0 is not played.
    InputScriptPlayer elsewhere(script(R"({"scene": "Game", "events": [{"at": 0, "button": "Jump"}]})"));
    ASSERT_TRUE(play(elsewhere, 5));
    EXPECT_FALSE(elsewhere.started());
    EXPECT_FALSE(engine.input().getButton("Jump"));

    InputScriptPlayer timed(script(R"({"scene": "Test", "end": 0.5, "events": []})"));
    float endedAt = -1.0f;
    // Reaching the end is no fault: play goes on to 0.8 s, and the caller has to ask ended(). The
    // negative start value marks that no end was seen yet, so only the first such time is kept.
    ASSERT_TRUE(play(timed, 40, [&](float t) {
        if (timed.ended() && endedAt < 0.0f) endedAt = t;
    }));
    EXPECT_NEAR(endedAt, 0.5f, kDt * 0.5f);
}

}  // namespace
