/*
 * Opens and closes a panel on a hand-built scene and checks which of its three touch controls are
 * enabled and which input axes exist. The panel gets its controls by reference while their parent
 * object is inactive, and the object is woken only after that, so the panel wakes with its parts
 * in place.
 */
#include <gtest/gtest.h>

#include "camera/controls/JoyPad.hpp"
#include "camera/controls/Joystick.hpp"
#include "camera/controls/TouchPad.hpp"
#include "engine/input/Input.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "ui/SubCharacterPanel.hpp"

using namespace Game;

namespace {

class SubCharacterPanelTest : public engine::testkit::EngineTest {
protected:
    engine::Input& input() { return engine.input(); }
};

TEST_F(SubCharacterPanelTest, OpeningTurnsTheLookPadAndMoveStickOnAndClosingTurnsAllOff) {
    engine::GameObject& o = object("Ground");
    o.setActive(false);  // set up like scene data, then woken
    SubCharacterPanel& panel = o.addComponent<SubCharacterPanel>();
    panel.AimJoystick = engine::Ref<JoyPad>(o.createChild("Aim", true).addComponent<JoyPad>());
    panel.AimJoystick->HorizontalAxisName = "Horizontal_Aim";
    panel.AimJoystick->VerticalAxisName = "Vertical_Aim";
    panel.RotatePad = engine::Ref<TouchPad>(o.createChild("Look", true).addComponent<TouchPad>());
    panel.RotatePad->HorizontalAxisName = "Horizontal_R";
    panel.RotatePad->VerticalAxisName = "Vertical_R";
    panel.MoveJoystick = engine::Ref<Joystick>(o.createChild("Move", true).addComponent<Joystick>());
    o.setActive(true);

    panel.OnOpen();
    EXPECT_FALSE(panel.AimJoystick->enabled());
    EXPECT_TRUE(panel.RotatePad->enabled());
    EXPECT_TRUE(panel.MoveJoystick->enabled());
    EXPECT_TRUE(input().axisExists("Horizontal_R"));
    // The aim pad has its axis names set like the look pad, but it stays disabled on opening, so
    // its axis must be missing while the look pad's exists.
    EXPECT_FALSE(input().axisExists("Horizontal_Aim"));
    panel.OnClose();
    EXPECT_FALSE(panel.RotatePad->enabled());
    EXPECT_FALSE(panel.MoveJoystick->enabled());
    EXPECT_FALSE(input().axisExists("Horizontal"));
}

}  // namespace
