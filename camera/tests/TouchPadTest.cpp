#include <gtest/gtest.h>

#include <cmath>

#include "camera/controls/AxisTouchButton.hpp"
#include "camera/controls/TouchPad.hpp"
#include "camera/tests/ControlsFixture.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "engine/time/Time.hpp"

using namespace Game;
using engine::Vec2;
using engine::testkit::nearVec;

namespace {

// The look area covers the left half of the 1000 x 500 screen.
class TouchPadTest : public Game::testing::ControlsTest {
protected:
    TouchPad& makeLookArea(TouchPad::ControlStyle style = TouchPad::ControlStyle::Look, float sensitivity = 1.0f) {
        engine::GameObject& area = makeBox(*canvas, "LookArea", 0, 0, 500, 500);
        area.setActive(false);
        TouchPad& pad = area.addComponent<TouchPad>();
        pad.ControlType = style;
        pad.Sensitivity = sensitivity;
        pad.HorizontalAxisName = "Horizontal_R";
        pad.VerticalAxisName = "Vertical_R";
        area.setActive(true);
        return pad;
    }
    Vec2 look() { return {axis("Horizontal_R"), axis("Vertical_R")}; }
};

TEST_F(TouchPadTest, LookWritesTheMotionAsAShareOfTheLongerScreenSideOnlyInMovingFrames) {
    makeLookArea(TouchPad::ControlStyle::Look, 2.0f);
    touchDown(0, {100, 100});
    EXPECT_TRUE(nearVec(look(), {0, 0}, 1e-6f));
    touchMove(0, {600, 100});  // half of the 1000-pixel side, past the area: the finger is still followed
    EXPECT_TRUE(nearVec(look(), {1.0f, 0}, 1e-5f));  // 0.5 x Sensitivity 2
    frame();
    EXPECT_TRUE(nearVec(look(), {0, 0}, 1e-6f));
    touchMove(0, {600, 50});
    EXPECT_TRUE(nearVec(look(), {0, -0.1f}, 1e-5f));
    touchUp(0);
    EXPECT_TRUE(nearVec(look(), {0, 0}, 1e-6f));
}

struct StyleCase {
    TouchPad::ControlStyle style;
    Vec2 press, finger;
    Vec2 written;  // while the finger rests at `finger`
};

class TouchPadStyles : public TouchPadTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(TouchPadStyles, DirectionalStylesWriteUnitVectors) {
    const StyleCase& c = GetParam();
    makeLookArea(c.style);
    touchDown(0, c.press);
    touchMove(0, c.finger);
    frame();  // the finger rests
    EXPECT_TRUE(nearVec(look(), c.written, 1e-5f));
}

INSTANTIATE_TEST_SUITE_P(Table, TouchPadStyles,
                         ::testing::Values(
                             // From the press point, every frame.
                             StyleCase{TouchPad::ControlStyle::Relative, {100, 100}, {130, 140}, {0.6f, 0.8f}},
                             // Absolute never sets a reference: from the screen origin.
                             StyleCase{TouchPad::ControlStyle::Absolute, {100, 100}, {300, 400}, {0.6f, 0.8f}},
                             // Swipe: from the previous frame's position; a resting finger gives zero.
                             StyleCase{TouchPad::ControlStyle::Swipe, {100, 100}, {130, 140}, {0, 0}}));

TEST_F(TouchPadTest, OneFingerIsFollowedAndDisablingEndsTheGesture) {
    TouchPad& pad = makeLookArea(TouchPad::ControlStyle::Relative);
    touchDown(0, {100, 100});
    touchDown(1, {400, 400});  // ignored: the pad follows finger 0
    EXPECT_EQ(pad.FollowedPointer(), 0);
    touchMove(0, {100, 150});
    EXPECT_TRUE(nearVec(look(), {0, 1}, 1e-5f));
    touchUp(1);
    EXPECT_TRUE(pad.IsDragging());

    pad.setEnabled(false);
    EXPECT_FALSE(axisExists("Horizontal_R"));
    touchUp(0);  // lifted while the pad is off: it never hears of it
    pad.setEnabled(true);
    frame();
    EXPECT_FALSE(pad.IsDragging());
    EXPECT_TRUE(nearVec(look(), {0, 0}, 1e-6f));
}

TEST_F(TouchPadTest, LosingFocusReleasesTheLookArea) {
    TouchPad& pad = makeLookArea(TouchPad::ControlStyle::Relative);
    touchDown(0, {100, 100});
    touchMove(0, {200, 100});
    ASSERT_TRUE(nearVec(look(), {1, 0}, 1e-5f));
    engine.device().setFocus(false);
    frame();
    EXPECT_FALSE(pad.IsDragging());
    EXPECT_TRUE(nearVec(look(), {0, 0}, 1e-6f));
}

// Left and right buttons driving "Horizontal" together.
class AxisTouchButtonTest : public Game::testing::ControlsTest {
protected:
    AxisTouchButton& makeButton(const std::string& name, float x, float value) {
        engine::GameObject& o = makeBox(*canvas, name, x, 0, 100, 100);
        o.setActive(false);
        AxisTouchButton& b = o.addComponent<AxisTouchButton>();
        b.axisValue = value;
        o.setActive(true);
        return b;
    }
};

TEST_F(AxisTouchButtonTest, APairSharesOneAxisThatEachPressMovesByAStep) {
    AxisTouchButton& left = makeButton("Left", 0, -1);
    AxisTouchButton& right = makeButton("Right", 200, 1);
    EXPECT_FALSE(log.hasContaining(engine::LogLevel::Error, "virtual axis"));  // the second takes the first's axis
    EXPECT_EQ(right.pairedWith.get(), &left);

    // Each press moves by responseSpeed 3 x the frame time 0.02 = 0.06.
    touchDown(0, {250, 50});
    EXPECT_NEAR(axis("Horizontal"), 0.06f, 1e-6f);
    touchUp(0);
    EXPECT_NEAR(axis("Horizontal"), 0.0f, 1e-6f);
    touchDown(0, {50, 50});
    EXPECT_NEAR(axis("Horizontal"), -0.06f, 1e-6f);
    EXPECT_NEAR(right.AxisValueNow(), -0.06f, 1e-6f);

    left.setEnabled(false);  // either button removes the shared axis
    EXPECT_FALSE(axisExists("Horizontal"));
    touchUp(0);
    EXPECT_EQ(axis("Horizontal"), 0.0f);
}

}  // namespace
