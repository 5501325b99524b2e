#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"

using namespace engine;

namespace {

class InputVirtual : public ::testing::Test {
protected:
    void nextFrame() {
        input.endFrame();
        input.beginFrame(++frame);
    }

    Input input;
    std::uint64_t frame = 0;
};

}  // namespace

// ---- Axes -------------------------------------------------------------------

TEST_F(InputVirtual, RegisteredAxisReadsWhatItsOwnerWrites) {
    Ref<VirtualAxis> lean = input.registerAxis("Lean");
    ASSERT_TRUE(lean.alive());
    EXPECT_EQ(lean->name(), "Lean");
    EXPECT_EQ(input.getAxis("Lean"), 0.0f);
    lean->update(-0.25f);
    EXPECT_EQ(input.getAxis("Lean"), -0.25f);
    EXPECT_TRUE(input.setAxis("Lean", 0.75f));
    EXPECT_EQ(lean->value(), 0.75f);
    EXPECT_TRUE(input.virtualAxis("Lean") == lean);
    // Values stand across frames until written again.
    nextFrame();
    EXPECT_EQ(input.getAxis("Lean"), 0.75f);
}

TEST_F(InputVirtual, DuplicateAxisIsRefusedWithTheExactErrorAndTheFirstStays) {
    LogCapture log;
    Ref<VirtualAxis> first = input.registerAxis("Horizontal_R");
    first->update(0.5f);
    Ref<VirtualAxis> second = input.registerAxis("Horizontal_R");

    EXPECT_FALSE(second.alive());
    EXPECT_EQ(log.texts(LogLevel::Error),
              std::vector<std::string>{"There is already a virtual axis named Horizontal_R registered."});
    EXPECT_EQ(log.count(LogLevel::Exception), 0u);
    ASSERT_TRUE(first.alive());
    EXPECT_TRUE(input.virtualAxis("Horizontal_R") == first);
    EXPECT_EQ(input.getAxis("Horizontal_R"), 0.5f);  // the refusal reset nothing
}

TEST_F(InputVirtual, UnregisteredAxisEmptiesItsHandlesAndCanBeRegisteredAgain) {
    LogCapture log;
    Ref<VirtualAxis> zoom = input.registerAxis("MapZoom");
    zoom->update(2.0f);
    EXPECT_TRUE(input.unregisterAxis("MapZoom"));
    EXPECT_FALSE(zoom.alive());
    EXPECT_FALSE(input.axisExists("MapZoom"));
    EXPECT_EQ(input.getAxis("MapZoom"), 0.0f);
    EXPECT_FALSE(input.unregisterAxis("MapZoom"));

    Ref<VirtualAxis> again = input.registerAxis("MapZoom");
    ASSERT_TRUE(again.alive());
    EXPECT_EQ(again->value(), 0.0f);  // a new axis, not the old value
    EXPECT_FALSE(zoom.alive());

    // Over and over under other names, as control panels switch: each axis is
    // found by its own name only, and handles to the earlier ones stay empty.
    for (const char* name : {"Pitch", "MapZoom", "A_much_longer_axis_name_than_any_before"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(input.unregisterAxis(again->name()));
        const Ref<VirtualAxis> earlier = again;
        again = input.registerAxis(name);
        ASSERT_TRUE(again.alive());
        EXPECT_FALSE(earlier.alive());
        EXPECT_EQ(again->name(), name);
        again->update(3.0f);
        EXPECT_EQ(input.getAxis(name), 3.0f);
        EXPECT_EQ(input.virtualAxis(name).get(), again.get());
    }
    EXPECT_FALSE(input.axisExists("Pitch"));
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

TEST_F(InputVirtual, UnknownNamesReadNeutralWithoutLogging) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(input.getAxis("Radio"), 0.0f);
        EXPECT_FALSE(input.axisExists("Radio"));
        EXPECT_FALSE(input.virtualAxis("Radio").alive());
        EXPECT_FALSE(input.getButton("SuperKick"));
        EXPECT_FALSE(input.getButtonDown("SuperKick"));
        EXPECT_FALSE(input.getButtonUp("SuperKick"));
        EXPECT_FALSE(input.buttonExists("SuperKick"));
        EXPECT_FALSE(input.virtualButton("SuperKick").alive());
        nextFrame();
    }
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(InputVirtual, WritingAnUnknownNameIsAWarningAndCreatesNothing) {
    LogCapture log;
    EXPECT_FALSE(input.setAxis("Vertical_Heli", 1.0f));
    EXPECT_FALSE(input.pressButton("Fly"));
    EXPECT_FALSE(input.releaseButton("Fly"));
    EXPECT_TRUE(
        log.has(LogLevel::Warning, "There is no virtual axis named Vertical_Heli registered; nothing written."));
    EXPECT_TRUE(log.has(LogLevel::Warning, "There is no virtual button named Fly registered; nothing pressed."));
    EXPECT_EQ(log.count(LogLevel::Warning), 3u);
    EXPECT_FALSE(input.axisExists("Vertical_Heli"));
    EXPECT_FALSE(input.buttonExists("Fly"));
}

namespace {
struct KeyAxisCase {
    std::set<KeyCode> held;
    float horizontal, vertical;
};
}  // namespace

TEST_F(InputVirtual, DeviceAxesFollowArrowsAndWasdUntilAVirtualAxisTakesTheName) {
    const std::vector<KeyAxisCase> cases = {
        {{}, 0, 0},
        {{KeyCode::RightArrow}, 1, 0},
        {{KeyCode::A}, -1, 0},
        {{KeyCode::A, KeyCode::RightArrow}, 0, 0},
        {{KeyCode::D, KeyCode::RightArrow}, 1, 0},
        {{KeyCode::W}, 0, 1},
        {{KeyCode::DownArrow, KeyCode::D}, 1, -1},
        {{KeyCode::UpArrow, KeyCode::S}, 0, 0},
    };
    std::set<KeyCode> down;
    for (const KeyAxisCase& c : cases) {
        for (KeyCode k : down) {
            if (!c.held.count(k)) input.device().keyUp(k);
        }
        for (KeyCode k : c.held) input.device().keyDown(k);
        down = c.held;
        nextFrame();
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(input.getAxis(kHorizontalAxisName), c.horizontal);
        EXPECT_EQ(input.getAxis(kVerticalAxisName), c.vertical);
    }

    // The on-screen stick takes the name: its value wins, zero included.
    Ref<VirtualAxis> stick = input.registerAxis("Vertical");
    EXPECT_EQ(input.getAxis("Vertical"), 0.0f);
    stick->update(0.3f);
    EXPECT_EQ(input.getAxis("Vertical"), 0.3f);
    EXPECT_EQ(input.getAxis("Horizontal"), 0.0f);  // still the keys (Up + S held: 0)

    input.setDeviceAxesEnabled(false);
    input.device().keyDown(KeyCode::D);
    nextFrame();
    EXPECT_EQ(input.getAxis("Horizontal"), 0.0f);
    EXPECT_EQ(input.getAxis("Vertical"), 0.3f);
}

TEST_F(InputVirtual, MouseAxesAreThisFramesMouseMotionScaled) {
    input.device().pointerMove({100, 100});
    nextFrame();
    input.device().pointerMove({130, 80});
    nextFrame();
    EXPECT_FLOAT_EQ(input.getAxis(kMouseXAxisName), 3.0f);
    EXPECT_FLOAT_EQ(input.getAxis(kMouseYAxisName), -2.0f);
    input.setMouseAxisScale(1.0f);
    EXPECT_EQ(input.getAxis("Mouse X"), 30.0f);
    nextFrame();
    EXPECT_EQ(input.getAxis("Mouse X"), 0.0f);
    EXPECT_EQ(input.getAxis("Mouse Y"), 0.0f);
}

// ---- Buttons ----------------------------------------------------------------

TEST_F(InputVirtual, ButtonPressedFromCodeMidFrameReadsDownOnlyForLaterReaders) {
    Ref<VirtualButton> jump = input.registerButton("Jump");
    nextFrame();
    const bool physicsStepRead = input.getButtonDown("Jump");  // before the press
    input.pressButton("Jump");                                 // from an update callback
    const bool laterRead = input.getButtonDown("Jump");
    EXPECT_FALSE(physicsStepRead);
    EXPECT_TRUE(laterRead);
    EXPECT_TRUE(input.getButton("Jump"));
    EXPECT_TRUE(jump->down());

    nextFrame();
    EXPECT_FALSE(input.getButtonDown("Jump"));
    EXPECT_TRUE(input.getButton("Jump"));

    jump->release();
    EXPECT_TRUE(input.getButtonUp("Jump"));
    EXPECT_FALSE(input.getButton("Jump"));
    nextFrame();
    EXPECT_FALSE(input.getButtonUp("Jump"));
}

TEST_F(InputVirtual, ButtonPressedBeforeTheFrameReadsDownForTheWholeFrame) {
    Ref<VirtualButton> fire = input.registerButton("Fire");
    fire->press();  // before the first frame
    nextFrame();
    EXPECT_TRUE(input.getButtonDown("Fire"));

    // Pressed and released between frames (a quick tap): down and up next frame.
    input.endFrame();
    fire->release();
    fire->press();
    fire->release();
    EXPECT_FALSE(input.getButtonUp("Fire"));  // still the finished frame's view
    nextFrame();
    for (int physicsStep = 0; physicsStep < 3; ++physicsStep) {
        EXPECT_TRUE(input.getButtonDown("Fire"));
        EXPECT_TRUE(input.getButtonUp("Fire"));
        EXPECT_FALSE(input.getButton("Fire"));
    }
    nextFrame();
    EXPECT_FALSE(input.getButtonDown("Fire"));
    EXPECT_FALSE(input.getButtonUp("Fire"));
}

TEST_F(InputVirtual, PressingAHeldButtonMakesNoSecondEdge) {
    input.registerButton("Aim");
    nextFrame();
    input.pressButton("Aim");
    nextFrame();
    input.pressButton("Aim");  // a second on-screen control holding the same button
    EXPECT_FALSE(input.getButtonDown("Aim"));
    EXPECT_TRUE(input.getButton("Aim"));
    input.releaseButton("Aim");
    input.releaseButton("Aim");
    EXPECT_TRUE(input.getButtonUp("Aim"));
}

TEST_F(InputVirtual, DuplicateButtonIsRefusedWithTheExactErrorAndTheFirstStays) {
    LogCapture log;
    Ref<VirtualButton> first = input.registerButton("Sprint");
    first->press();
    Ref<VirtualButton> second = input.registerButton("Sprint");

    EXPECT_FALSE(second.alive());
    EXPECT_EQ(log.texts(LogLevel::Error),
              std::vector<std::string>{"There is already a virtual button named Sprint registered."});
    ASSERT_TRUE(first.alive());
    EXPECT_TRUE(input.virtualButton("Sprint") == first);
    EXPECT_TRUE(input.getButton("Sprint"));
}

TEST_F(InputVirtual, UnregisteredButtonReadsReleasedAndComesBackUnpressed) {
    LogCapture log;
    Ref<VirtualButton> crouch = input.registerButton("Crouch");
    nextFrame();
    crouch->press();
    EXPECT_TRUE(input.unregisterButton("Crouch"));
    EXPECT_FALSE(crouch.alive());
    EXPECT_FALSE(input.getButton("Crouch"));
    EXPECT_FALSE(input.getButtonDown("Crouch"));
    EXPECT_FALSE(input.unregisterButton("Crouch"));

    Ref<VirtualButton> again = input.registerButton("Crouch");
    ASSERT_TRUE(again.alive());
    EXPECT_FALSE(input.getButton("Crouch"));
    EXPECT_FALSE(input.getButtonDown("Crouch"));
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}
