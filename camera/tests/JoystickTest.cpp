/*
 * Presses and drags a Joystick on a headless canvas and checks the axes it writes along with the
 * places of its thumb and base. A floating stick moves its base under the finger and writes once
 * dragged; a static one keeps its base and writes from the press on. The deflection is the
 * finger's offset from the base over a range of 100 pixels, shaped by a curve. The axes are
 * registered on enabling and removed on disabling, so names and axis choice must be set before the
 * stick is enabled.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "camera/controls/Joystick.hpp"
#include "camera/tests/ControlsFixture.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "engine/ui/UiTestHelpers.hpp"
#include "foundation/app/GameManager.hpp"

using namespace Game;
using engine::Vec2;
using engine::Vec3;
using engine::testkit::nearVec;
using Game::testing::rectOf;

namespace {

// A 200 x 200 stick area with its lower-left corner at (100, 100): centre
// (200, 200) on the screen, thumb and base resting there.
class JoystickTest : public Game::testing::ControlsTest {
protected:
    // Builds a stick that wakes with its references in place. Passing enable as false leaves it
    // without axes, so a test can still change the axis names before it calls setEnabled(true).
    // The x value moves the whole area, which lets two sticks stand side by side.
    Joystick& makeStick(const std::string& name = "Stick", float x = 100.0f, bool enable = true) {
        engine::GameObject& area = makeBox(*canvas, name, x, 100, 200, 200);
        area.setActive(false);  // set up like scene data, then wake
        engine::GameObject& base = makeCentred(area, "Base", 100);
        engine::GameObject& thumb = makeCentred(area, "Thumb", 40);
        Joystick& stick = area.addComponent<Joystick>();
        stick.Thumb = engine::Ref<engine::GameObject>(thumb);
        stick.Base = engine::Ref<engine::GameObject>(base);
        stick.setEnabled(enable);
        area.setActive(true);
        return stick;
    }
    // The positions are compared directly with touch coordinates, so one unit on this canvas has
    // to equal one screen pixel.
    Vec3 thumbOf(Joystick& s) { return s.Thumb->transform().position(); }
    Vec3 baseOf(Joystick& s) { return s.Base->transform().position(); }
};

TEST_F(JoystickTest, AFloatingStickJumpsUnderTheFingerAndWritesOnlyWhenDragged) {
    Joystick& stick = makeStick();
    // The press is off the centre on purpose. Measured from the resting base it would already be a
    // deflection of (-50, -20), but the base jumps there first and the axes stay at zero.
    touchDown(0, {150, 180});
    EXPECT_TRUE(nearVec(baseOf(stick), {150, 180, 0}, 1e-3f));
    EXPECT_TRUE(nearVec(thumbOf(stick), {150, 180, 0}, 1e-3f));
    EXPECT_EQ(axis("Horizontal"), 0.0f);
    EXPECT_EQ(axis("Vertical"), 0.0f);

    touchMove(0, {200, 180});  // past the drag threshold: 50 of 100 to the right
    EXPECT_NEAR(axis("Horizontal"), 0.5f, 1e-5f);
    EXPECT_NEAR(axis("Vertical"), 0.0f, 1e-5f);

    touchUp(0);
    EXPECT_EQ(axis("Horizontal"), 0.0f);
    // Releasing brings back the resting place at the centre, not the point where the finger went
    // down.
    EXPECT_TRUE(nearVec(thumbOf(stick), {200, 200, 0}, 1e-3f));
    EXPECT_TRUE(nearVec(baseOf(stick), {200, 200, 0}, 1e-3f));
}

// One row of the deflection table. The axes are limited one by one, the thumb by its distance, so
// the two results are listed separately.
struct Deflection {
    Vec2 finger;          // offset from the press
    Vec2 written;         // axes
    float thumbDistance;  // from the base
};

class JoystickDeflection : public JoystickTest, public ::testing::WithParamInterface<Deflection> {};

TEST_P(JoystickDeflection, WritesTheSquareClampedDeflectionAndKeepsTheThumbOnTheCircle) {
    const Deflection& c = GetParam();
    Joystick& stick = makeStick();
    // A static base stays at (200, 200), where the press lands, so the press itself has no
    // deflection and the finger's offset alone decides the result.
    stick.StaticPosition = true;
    touchDown(0, {200, 200});
    touchMove(0, Vec2{200, 200} + c.finger);
    EXPECT_NEAR(axis("Horizontal"), c.written.x, 1e-5f);
    EXPECT_NEAR(axis("Vertical"), c.written.y, 1e-5f);
    EXPECT_NEAR((thumbOf(stick) - baseOf(stick)).magnitude(), c.thumbDistance, 1e-3f);
}

// The row (200, 200) tells the two limits apart. Each axis is cut to 1 by itself, giving (1, 1),
// while the thumb is held at 100 from the base instead of the 141 that (100, 100) would be. The
// row (-30, 40) is inside the range and keeps its length of 50.
INSTANTIATE_TEST_SUITE_P(Table, JoystickDeflection,
                         ::testing::Values(Deflection{{50, 0}, {0.5f, 0}, 50}, Deflection{{0, -100}, {0, -1}, 100},
                                           Deflection{{-30, 40}, {-0.3f, 0.4f}, 50},
                                           Deflection{{200, 200}, {1, 1}, 100},  // beyond the range
                                           Deflection{{-300, 0}, {-1, 0}, 100}));

TEST_F(JoystickTest, AStaticStickWritesAtThePressAndTheCurveShapesTheValue) {
    Joystick& stick = makeStick();
    stick.StaticPosition = true;
    // The curve is only defined from 0 to 1, so it is fed the size of the deflection and the sign
    // is put back afterwards.
    stick.InputModefaer = engine::Curve::linear(0, 0, 1, 0.5f);  // half response
    touchDown(0, {150, 200});
    EXPECT_NEAR(axis("Horizontal"), -0.25f, 1e-5f);  // sign kept, |0.5| mapped to 0.25
    EXPECT_NEAR(stick.Value().x, -0.25f, 1e-5f);
    EXPECT_TRUE(nearVec(baseOf(stick), {200, 200, 0}, 1e-3f));  // a static stick does not move
}

TEST_F(JoystickTest, OnlyTheAxesInUseAreRegisteredAndWritten) {
    Joystick& stick = makeStick("Stick", 100, false);
    // These fields are set while the stick is disabled, because enabling registers the axes under
    // the names found at that time.
    stick.axesToUse = Joystick::AxisOption::OnlyHorizontal;
    stick.horizontalAxisName = "Lean";
    stick.StaticPosition = true;
    stick.setEnabled(true);
    EXPECT_TRUE(axisExists("Lean"));
    EXPECT_FALSE(axisExists("Vertical"));
    // The finger is 50 to the right and 60 up. The upward part has no axis to go to, so it moves
    // the thumb neither up nor down.
    touchDown(0, {250, 260});
    EXPECT_NEAR(axis("Lean"), 0.5f, 1e-5f);
    EXPECT_NEAR(thumbOf(stick).y, 200.0f, 1e-3f);  // the unused coordinate stays at the base's

    stick.setEnabled(false);
    EXPECT_FALSE(axisExists("Lean"));
}

TEST_F(JoystickTest, LosingFocusMidDragResetsTheStick) {
    Joystick& stick = makeStick();
    touchDown(0, {200, 200});
    touchMove(0, {260, 200});
    // Stops the test if the drag did not take hold; without a deflected stick, the reset checked
    // below would prove nothing. The value here is 60 of 100, or 0.6.
    ASSERT_GT(axis("Horizontal"), 0.5f);
    engine.device().setFocus(false);
    frame();
    EXPECT_EQ(axis("Horizontal"), 0.0f);
    // A followed pointer of -1 means that no finger holds the stick.
    EXPECT_EQ(stick.FollowedPointer(), -1);
    EXPECT_TRUE(nearVec(thumbOf(stick), {200, 200, 0}, 1e-3f));
    // The finger's later moves write nothing.
    engine.device().setFocus(true);
    touchMove(0, {290, 200});
    EXPECT_EQ(axis("Horizontal"), 0.0f);
}

TEST_F(JoystickTest, ASecondFingerOnAHeldStickIsIgnored) {
    Joystick& stick = makeStick();
    stick.StaticPosition = true;
    touchDown(0, {250, 200});
    // Taken up by the stick, this finger would give (0, -0.5), which the unchanged (0.5, 0) rules
    // out.
    touchDown(1, {200, 150});
    EXPECT_EQ(stick.FollowedPointer(), 0);
    EXPECT_NEAR(axis("Horizontal"), 0.5f, 1e-5f);
    EXPECT_NEAR(axis("Vertical"), 0.0f, 1e-5f);
    touchMove(1, {200, 100});
    touchUp(1);  // lifting the other finger does not release the stick
    EXPECT_NEAR(axis("Horizontal"), 0.5f, 1e-5f);
    // The first finger still steers after the other one has come and gone: 70 above the base gives
    // 0.7.
    touchMove(0, {200, 270});
    EXPECT_NEAR(axis("Vertical"), 0.7f, 1e-5f);
}

TEST_F(JoystickTest, TouchesOutsideTheStickAndADragThroughTheHelpersEndAtRest) {
    Joystick& stick = makeStick();
    // The drag starts at (700, 400), well outside the stick's square from 100 to 300, so no
    // pointer may be followed.
    engine::uitest::dragScreen(engine, {700, 400}, {800, 400}, 3);
    EXPECT_EQ(axis("Horizontal"), 0.0f);
    EXPECT_EQ(stick.FollowedPointer(), -1);

    EXPECT_TRUE(engine::uitest::drag(engine, stick.gameObject(), {0, 0}, {80, 0}, 4));
    EXPECT_EQ(axis("Horizontal"), 0.0f);  // released at the end
    EXPECT_TRUE(nearVec(thumbOf(stick), {200, 200, 0}, 1e-3f));
}

TEST_F(JoystickTest, ADuplicateAxisNameIsRefusedAndTheFirstStickKeepsIt) {
    // Both sticks use the default axis names, and the first one is awake before the second is
    // built. The order decides which of them owns the axes.
    Joystick& first = makeStick("First", 100);
    Joystick& second = makeStick("Second", 500);
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "There is already a virtual axis named Horizontal registered."));
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "There is already a virtual axis named Vertical registered."));

    // If a refused stick removed axes by name, this call would take away those of the first stick,
    // which still has to write 0.5 below.
    second.setEnabled(false);  // the refused stick removes nothing
    EXPECT_TRUE(axisExists("Horizontal"));
    first.StaticPosition = true;
    touchDown(0, {250, 200});
    EXPECT_NEAR(axis("Horizontal"), 0.5f, 1e-5f);
}

TEST_F(JoystickTest, AZeroRangeWritesZeroInsteadOfNaN) {
    Joystick& stick = makeStick();
    // The range divides the finger's offset of (50, 30). The stick must give exact zeros and
    // report the setting in the log instead of passing on an infinite value.
    stick.MovementRange = 0;
    stick.StaticPosition = true;
    touchDown(0, {250, 230});
    EXPECT_EQ(axis("Horizontal"), 0.0f);
    EXPECT_EQ(axis("Vertical"), 0.0f);
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Error, "MovementRange must be positive"));
}

TEST_F(JoystickTest, DebugLinesNeedTheStickFlagAndTheGameWideSwitch) {
    Joystick& stick = makeStick();
    stick.StaticPosition = true;
    stick.DebugLog = true;
    touchDown(0, {250, 200});
    EXPECT_EQ(log.count(engine::LogLevel::Info), 0u);  // the game-wide switch is off
    touchUp(0);

    Game::Managers::GameManager::ShowDebugs = true;
    touchDown(0, {250, 200});
    // The switch is static and would carry over into later tests, so it is turned off right after
    // the press and before the checks. The two lines give the offset in pixels and the value,
    // which the default curve leaves at 0.5.
    Game::Managers::GameManager::ShowDebugs = false;
    EXPECT_TRUE(log.has(engine::LogLevel::Info, "(50.000, 0.000)"));
    EXPECT_TRUE(log.has(engine::LogLevel::Info, "(0.500, 0.000) -> (0.500, 0.000)"));
}

}  // namespace
