/*
 * Checks how a finger on the aim area switches a control panel from looking to aiming and back. On
 * the press the switcher holds the Aim and Fire buttons, turns the look pad off and the aim pad
 * on, and the aim pad then follows that same finger. Lifting the finger, closing the panel or
 * losing focus must undo all of it. The tests judge the state through aiming() and looking(),
 * which combine the buttons with the enabled flags of the two pads.
 */
#include <gtest/gtest.h>

#include "camera/controls/ButtonHandler.hpp"
#include "camera/controls/JoyPad.hpp"
#include "camera/controls/LookControlsSwitcher.hpp"
#include "camera/controls/TouchPad.hpp"
#include "camera/tests/ControlsFixture.hpp"

using namespace Game;
using Game::testing::rectOf;

namespace {

// A control panel: the look area on the left half of the screen, the aim
// area (aim pad, button handler, switcher) on the right half. As an opened
// panel leaves them, the look pad is on and the aim pad off.
class LookControlsSwitcherTest : public Game::testing::ControlsTest {
protected:
    // The panel is built inactive and switched on last, so its parts wake together with their axis
    // names and references set. The closing frame lets them start before a test sends its first
    // touch.
    LookControlsSwitcherTest() {
        panel = &makeRect(*canvas, "Panel", 0, 0, 1000, 500);
        panel->setActive(false);
        engine::GameObject& lookArea = makeBox(*panel, "LookArea", 0, 0, 500, 500);
        look = &lookArea.addComponent<TouchPad>();
        look->HorizontalAxisName = "Horizontal_R";
        look->VerticalAxisName = "Vertical_R";

        aimArea = &makeBox(*panel, "AimArea", 500, 0, 500, 500);
        engine::GameObject& base = makeCentred(*aimArea, "Base", 100);
        engine::GameObject& thumb = makeCentred(*aimArea, "Thumb", 40);
        aim = &aimArea->addComponent<JoyPad>();
        aim->Thumb = engine::Ref<engine::GameObject>(thumb);
        aim->Base = engine::Ref<engine::GameObject>(base);
        // With the pad part off, the aim axes carry only the stick's deflection, so 50 pixels read
        // as 0.5 in the tests.
        aim->UsePad = false;
        aim->HorizontalAxisName = "Horizontal_Aim";
        aim->VerticalAxisName = "Vertical_Aim";
        aim->setEnabled(false);
        aimArea->addComponent<ButtonHandler>();
        // The switcher is handed no references. It finds the look pad, the aim pad and the button
        // handler itself and logs an error for each one it cannot find.
        switcher = &aimArea->addComponent<LookControlsSwitcher>();
        panel->setActive(true);
        frame();
    }
    // These two demand opposite values for both buttons and both pads. A switch that is only half
    // done therefore fails both of them.
    bool aiming() const { return held("Aim") && held("Fire") && !look->enabled() && aim->enabled(); }
    bool looking() const { return !held("Aim") && !held("Fire") && look->enabled() && !aim->enabled(); }

    engine::GameObject* panel = nullptr;
    engine::GameObject* aimArea = nullptr;
    TouchPad* look = nullptr;
    JoyPad* aim = nullptr;
    LookControlsSwitcher* switcher = nullptr;
};

TEST_F(LookControlsSwitcherTest, AFingerOnTheAimAreaAimsFiresAndSteersTheAimPad) {
    EXPECT_TRUE(looking());
    EXPECT_TRUE(switcher->enabled());
    touchDown(0, {750, 250});
    EXPECT_TRUE(aiming());
    EXPECT_TRUE(engine.input().getButtonDown("Fire"));
    EXPECT_EQ(aim->FollowedPointer(), 0);  // the aim pad took over the same touch
    // Turning the look pad off also removes its axes, so code that reads the look input finds none
    // while aiming.
    EXPECT_FALSE(axisExists("Horizontal_R"));

    touchMove(0, {800, 250});
    EXPECT_NEAR(axis("Horizontal_Aim"), 0.5f, 1e-5f);
    touchMove(0, {800, 270});
    EXPECT_TRUE(held("Fire"));  // held for as long as the finger stays

    touchUp(0);
    EXPECT_TRUE(looking());
    EXPECT_FALSE(axisExists("Horizontal_Aim"));
    EXPECT_TRUE(axisExists("Horizontal_R"));
}

TEST_F(LookControlsSwitcherTest, ClosingThePanelWhileAimingReleasesTheButtons) {
    touchDown(0, {750, 250});
    ASSERT_TRUE(aiming());
    panel->setActive(false);
    EXPECT_FALSE(held("Aim"));
    EXPECT_FALSE(held("Fire"));
    // The finger is lifted while the panel is closed, so the panel's controls see no release.
    // Reopening must still start from looking, without an old drag on the aim pad.
    touchUp(0);
    panel->setActive(true);
    frame();
    EXPECT_TRUE(looking());
    EXPECT_FALSE(aim->IsDragging());
}

TEST_F(LookControlsSwitcherTest, SwitchingTheApplicationAwayGivesTheLookAreaBack) {
    touchDown(0, {750, 250});
    touchMove(0, {820, 250});
    ASSERT_TRUE(aiming());
    // The finger stays down, so only the loss of focus can end the aiming here.
    engine.device().setFocus(false);
    frame();
    EXPECT_TRUE(looking());
    EXPECT_EQ(axis("Horizontal_Aim"), 0.0f);
}

TEST_F(LookControlsSwitcherTest, ASecondFingerOnTheAimAreaChangesNothing) {
    touchDown(0, {750, 250});
    touchDown(1, {900, 100});
    EXPECT_EQ(aim->FollowedPointer(), 0);
    // Lifting the second finger must not count as the release; the buttons belong to finger 0
    // until it goes up.
    touchUp(1);
    EXPECT_TRUE(aiming());
    touchUp(0);
    EXPECT_TRUE(looking());
}

TEST_F(LookControlsSwitcherTest, MissingPartsAreLoggedAndTheSwitcherTurnsItselfOff) {
    engine::GameObject& other = scene->createObject("OtherCanvas", true);
    // The second canvas is sorted above the first one, because the lone box covers part of the
    // look area and the press at (50, 50) falls on both.
    other.addComponent<engine::Canvas>().sortingOrder = 1;
    engine::GameObject& lone = makeBox(other, "Lone", 0, 0, 100, 100);  // no look area under its parent
    lone.setActive(false);
    LookControlsSwitcher& broken = lone.addComponent<LookControlsSwitcher>();
    lone.setActive(true);
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "Can't find TouchPad"));
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "Can't find JoyPad"));
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "Can't find ButtonHandler"));
    // All three errors appear in one wake, so the search goes on after the first missing part and
    // the switcher turns itself off afterwards.
    EXPECT_FALSE(broken.enabled());
    touchDown(2, {50, 50});  // a press on it does nothing
    EXPECT_FALSE(held("Aim"));
    touchUp(2);
}

}  // namespace
