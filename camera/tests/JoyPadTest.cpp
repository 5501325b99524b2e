/*
 * Drives a JoyPad with simulated touches on a headless canvas and reads back the virtual axes it
 * writes. The fixture builds the pad under the canvas, and the tests then go through touch calls
 * and frame(), so input takes the same path as a real finger. UseJoy picks the stick, which
 * measures the thumb against a base that can follow it; UsePad picks the pad, which turns the
 * finger's motion or offset into a value according to the control style. Expected numbers rest on
 * a movement range of 100 pixels unless a test changes it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "camera/controls/JoyPad.hpp"
#include "camera/tests/ControlsFixture.hpp"
#include "engine/testing/MathAssertions.hpp"

using namespace Game;
using engine::Vec2;
using engine::Vec3;
using engine::testkit::nearVec;
using Game::testing::rectOf;

namespace {

// The aim pad lives on the right half of the 1000 x 500 screen, in an area
// anchored at the bottom-right corner (its local x runs from -500 to 0).
// Thumb and base rest at (750, 250).
class JoyPadTest : public Game::testing::ControlsTest {
protected:
    // The area stays inactive until the references and flags are filled in, so the pad wakes with
    // its final settings. A test that changes a field later does so after the pad has woken.
    JoyPad& makePad(bool useJoy, bool usePad, JoyPad::ControlStyle style = JoyPad::ControlStyle::Swipe) {
        engine::GameObject& area = canvas->createChild("AimArea", true);
        area.setActive(false);
        engine::RectTransform& rt = rectOf(area);
        rt.setAnchorMin({1, 0});
        rt.setAnchorMax({1, 0});
        // With the pivot on the bottom-right corner, local x is screen x minus 1000: the resting
        // base at -250 stands at 750 on the screen.
        rt.setPivot({1, 0});
        rt.setAnchoredPosition({0, 0});
        rt.setSizeDelta({500, 500});
        area.addComponent<engine::Image>();
        engine::GameObject& base = place(area, "Base", 100);
        engine::GameObject& thumb = place(area, "Thumb", 40);
        JoyPad& pad = area.addComponent<JoyPad>();
        pad.Thumb = engine::Ref<engine::GameObject>(thumb);
        pad.Base = engine::Ref<engine::GameObject>(base);
        pad.UseJoy = useJoy;
        pad.UsePad = usePad;
        pad.PadControlStyle = style;
        area.setActive(true);
        return pad;
    }
    // Anchors thumb and base to the same corner as the area, so their anchored positions and the
    // local positions read by baseLocal share one origin.
    engine::GameObject& place(engine::GameObject& parent, const std::string& name, float size) {
        engine::GameObject& o = parent.createChild(name, true);
        engine::RectTransform& rt = rectOf(o);
        rt.setAnchorMin({1, 0});
        rt.setAnchorMax({1, 0});
        rt.setAnchoredPosition({-250, 250});
        rt.setSizeDelta({size, size});
        return o;
    }
    Vec2 axes() { return {axis("Horizontal"), axis("Vertical")}; }
    Vec3 baseLocal(JoyPad& pad) { return pad.Base->transform().localPosition(); }
};

// One row of the dead zone table: how many pixels the finger moves to the right of the rest point,
// and the horizontal axis value expected for it.
struct DeadZoneCase {
    float deflection;
    float written;
};

class JoyPadDeadZone : public JoyPadTest, public ::testing::WithParamInterface<DeadZoneCase> {};

// The dead zone takes 0.2 of the 100 pixel range, and the rest is stretched back to the full
// scale. A deflection of 60 gives (60 - 20) / (100 - 20) = 0.5, while 20 lies on the edge and
// still reads 0.
TEST_P(JoyPadDeadZone, TheStickReadsZeroInsideTheDeadZoneAndOneAtFullRange) {
    JoyPad& pad = makePad(true, false);
    pad.JoySensitivityLimit = 0.2f;
    touchDown(0, {750, 250});
    touchMove(0, {750 + GetParam().deflection, 250});
    EXPECT_NEAR(axis("Horizontal"), GetParam().written, 1e-5f);
    EXPECT_EQ(axis("Vertical"), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, JoyPadDeadZone,
                         ::testing::Values(DeadZoneCase{10, 0}, DeadZoneCase{20, 0}, DeadZoneCase{60, 0.5f},
                                           DeadZoneCase{100, 1}, DeadZoneCase{-60, -0.5f},
                                           DeadZoneCase{150, 1}));  // the base follows; still full

// Input and result of one ClampTwoSided call. The result is in the units of maximum, not a share
// from 0 to 1.
struct ClampCase {
    float subject, maximum, share, expected;
};

TEST(JoyPadClampTwoSided, MapsOneComponentThroughTheDeadZone) {
    // The sign survives and the size is limited to maximum: -60 gives -(60 - 20) / 80 * 100 = -50,
    // and 150 gives 100. A share of 0 passes 50 through unchanged. A share of 1, a negative share
    // and a maximum of zero or below all give 0, so no row may divide by zero.
    const ClampCase cases[] = {
        {10, 100, 0.2f, 0},    {20, 100, 0.2f, 0},    {60, 100, 0.2f, 50}, {100, 100, 0.2f, 100},
        {-60, 100, 0.2f, -50}, {150, 100, 0.2f, 100}, {50, 100, 0, 50},    {0, 100, 0.2f, 0},
        {50, 100, 1, 0},       {50, 100, -0.1f, 0},   {50, 0, 0.2f, 0},    {50, -10, 0.2f, 0},
    };
    for (const ClampCase& c : cases)
        EXPECT_NEAR(JoyPad::ClampTwoSided(c.subject, c.maximum, c.share), c.expected, 1e-4f)
            << c.subject << " " << c.maximum << " " << c.share;
}

// With both sources on, a frame with motion writes the pad's value and a frame without motion
// falls back to the stick. The finger stays at 800 throughout, yet the axis goes from 0.05 to 0.5.
TEST_F(JoyPadTest, LookStyleWritesTheMotionInMovingFramesAndTheStickOtherwise) {
    makePad(true, true, JoyPad::ControlStyle::Look);
    touchDown(0, {750, 250});
    EXPECT_TRUE(nearVec(axes(), {0, 0}, 1e-6f));

    touchMove(0, {800, 250});  // 50 px of motion; the longer screen side is 1000
    EXPECT_TRUE(nearVec(axes(), {0.05f, 0}, 1e-6f));

    frame();  // no motion: the stick's deflection of 50 of 100
    EXPECT_TRUE(nearVec(axes(), {0.5f, 0}, 1e-6f));

    touchUp(0);
    EXPECT_TRUE(nearVec(axes(), {0, 0}, 1e-6f));
}

TEST_F(JoyPadTest, SwipeStyleWritesTheDirectionOfMotionScaledByTheMultiplier) {
    JoyPad& pad = makePad(false, true, JoyPad::ControlStyle::Swipe);
    pad.Multipler = 2.0f;
    touchDown(0, {750, 250});
    // The motion (30, 40) is 50 long, so its direction is (0.6, 0.8). The axes carry it times 2,
    // while PointerDelta keeps it before the multiplier.
    touchMove(0, {780, 290});
    EXPECT_TRUE(nearVec(axes(), {1.2f, 1.6f}, 1e-5f));
    EXPECT_TRUE(nearVec(pad.PointerDelta(), {0.6f, 0.8f, 0}, 1e-5f));
    frame();  // without the stick, a frame without motion writes zero
    EXPECT_TRUE(nearVec(axes(), {0, 0}, 1e-6f));
}

TEST_F(JoyPadTest, TheBaseFollowsTheThumbAndStaysInsideTheScreenBand) {
    JoyPad& pad = makePad(true, false);
    touchDown(0, {750, 250});
    // The thumb lands at local x -100. The base may trail it by no more than the range of 100, so
    // it is dragged from -250 to -200.
    touchMove(0, {900, 250});
    EXPECT_TRUE(nearVec(baseLocal(pad), {-200, 250, 0}, 1e-3f));  // 100 behind the thumb
    EXPECT_NEAR(axis("Horizontal"), 1.0f, 1e-5f);

    // The band keeps the base 100 pixels from each screen edge. The thumb is at local (-1, 499)
    // and the base stops at (-100, 400), which leaves (99, 99). Each axis is limited by itself, so
    // both read 0.99 although the offset is longer than 100.
    touchMove(0, {999, 499});  // the base would leave the band [-900, -100] x [100, 400]
    EXPECT_TRUE(nearVec(baseLocal(pad), {-100, 400, 0}, 1e-3f));
    EXPECT_TRUE(nearVec(axes(), {0.99f, 0.99f}, 1e-4f));

    touchUp(0);
    EXPECT_TRUE(nearVec(baseLocal(pad), {-250, 250, 0}, 1e-3f));
    EXPECT_FALSE(pad.IsDragging());
}

TEST_F(JoyPadTest, FocusLossReleasesThePadAndASecondFingerIsIgnored) {
    JoyPad& pad = makePad(true, false);
    touchDown(0, {750, 250});
    touchDown(1, {600, 100});  // a second finger on the pad already held
    EXPECT_EQ(pad.FollowedPointer(), 0);
    touchMove(1, {650, 100});
    touchUp(1);
    EXPECT_TRUE(pad.IsDragging());
    // Finger 0 is 50 pixels above the base, so 0.5 on the vertical axis alone shows that finger 1
    // left no trace.
    touchMove(0, {750, 300});
    EXPECT_TRUE(nearVec(axes(), {0, 0.5f}, 1e-5f));

    // The pad is checked after the next frame. Finger 0 is never lifted here, so the release comes
    // from the focus loss alone.
    engine.device().setFocus(false);
    frame();
    EXPECT_FALSE(pad.IsDragging());
    EXPECT_TRUE(nearVec(axes(), {0, 0}, 1e-6f));
    EXPECT_TRUE(nearVec(baseLocal(pad), {-250, 250, 0}, 1e-3f));
}

TEST_F(JoyPadTest, DisablingResetsAndRemovesTheAxesAndAZeroRangeStaysFinite) {
    JoyPad& pad = makePad(true, true, JoyPad::ControlStyle::Relative);
    // A range of zero would be the divisor of the stick's value. The pad's value does not need it:
    // (40, -30) from the press has length 50, which gives (0.8, -0.6).
    pad.MovementRange = 0;
    touchDown(0, {750, 250});
    touchMove(0, {790, 220});
    EXPECT_TRUE(nearVec(axes(), {0.8f, -0.6f}, 1e-5f));  // the pad value, from the press
    frame();
    EXPECT_TRUE(std::isfinite(axis("Horizontal")) && std::isfinite(axis("Vertical")));

    // Disabling takes the axes away at once, without a frame. The finger is still down when the
    // pad comes back, and it must not pick that touch up again.
    pad.setEnabled(false);
    EXPECT_FALSE(axisExists("Horizontal"));
    EXPECT_FALSE(pad.IsDragging());
    pad.setEnabled(true);
    EXPECT_TRUE(axisExists("Horizontal"));
    frame();
    EXPECT_TRUE(nearVec(axes(), {0, 0}, 1e-6f));
}

TEST_F(JoyPadTest, BeforeTheFirstPressTheReferenceIsTheRestingThumb) {
    JoyPad& pad = makePad(false, true, JoyPad::ControlStyle::Absolute);
    // Without this frame the pad has not started. The press is 100 pixels above the resting thumb,
    // which gives the direction (0, 1); measured from the press itself the offset would be zero.
    frame();                   // start: the reference is the thumb at (750, 250)
    touchDown(0, {750, 350});  // Absolute keeps that reference
    EXPECT_TRUE(nearVec(axes(), {0, 1}, 1e-5f));
    EXPECT_TRUE(nearVec(pad.PointerDelta(), {0, 1, 0}, 1e-5f));
}

}  // namespace
