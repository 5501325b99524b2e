/*
 * Exercises the helicopter and aircraft control panels inside a small controls tree: when they can
 * be reached, which input widgets they switch on and off, and when the get-out button appears.
 * Each test calls build() to assemble the tree, then moves between panels through
 * Controls::SetControlsByVehicle and SetControlsByType. The `heli` and `aircraft` pointers filled
 * by build() let the tests look straight at the panels' state. Time advances by stepped frames of
 * 0.02 s, so the five-second delay is checked by counting frames.
 */
#include <gtest/gtest.h>

#include "camera/input/Controls.hpp"
#include "camera/panels/CharacterControlPanel.hpp"
#include "camera/panels/ControlsPanelManager.hpp"
#include "engine/core/Error.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelAnimator.hpp"
#include "engine/ui/Slider.hpp"
#include "ui/MenuPanelManager.hpp"
#include "vehicles/AircraftControlPanel.hpp"
#include "vehicles/HelicopterControlPanel.hpp"

using namespace Game;

namespace {

// The controls object with the character panel (opened first) and the
// helicopter and aircraft panels, set up as scene data leaves them.
class VehicleControlPanelsTest : public engine::testkit::EngineTest {
protected:
    // The root stays inactive while the tree is put together, so every reference set here is in
    // place by the time setActive(true) switches it on. Activating it earlier would bring the
    // managers up before FirstOpen and the panels' widgets were assigned.
    void build() {
        engine::GameObject& controls = object("Controls");
        controls.setActive(false);
        engine::GameObject& character = panelObject(controls, "Character");
        character.addComponent<CharacterControlPanel>().ControlsType = ControlsType::Character;

        engine::GameObject& copter = panelObject(controls, "Copter");
        heli = &copter.addComponent<HelicopterControlPanel>();
        heli->ControlsType = ControlsType::Copter;
        // The pads and sticks start disabled, so finding one enabled later proves that the opened
        // panel did it.
        heli->AimJoystick = engine::Ref<JoyPad>(pad<JoyPad>(copter, "Aim", "Horizontal_Aim", "Vertical_Aim"));
        heli->RotatePad = engine::Ref<TouchPad>(pad<TouchPad>(copter, "Look", "Horizontal_R", "Vertical_R"));
        heli->MoveJoystick = engine::Ref<Joystick>(copter.createChild("Move", true).addComponent<Joystick>());
        heli->MoveJoystick->setEnabled(false);
        heli->GetOutButton = engine::Ref<engine::GameObject>(hiddenChild(copter, "GetOut"));

        engine::GameObject& plane = panelObject(controls, "Aircraft");
        aircraft = &plane.addComponent<AircraftControlPanel>();
        aircraft->ControlsType = ControlsType::Aircraft;
        aircraft->MoveJoystick = engine::Ref<Joystick>(plane.createChild("Move", true).addComponent<Joystick>());
        aircraft->MoveJoystick->setEnabled(false);
        aircraft->GetOutButton = engine::Ref<engine::GameObject>(hiddenChild(plane, "GetOut"));
        aircraft->AircraftSpeedSlider =
            engine::Ref<engine::Slider>(plane.createChild("Throttle", true).addComponent<engine::Slider>());

        MenuPanelManager& menu = controls.addComponent<MenuPanelManager>();
        // The menu begins on the character panel, which leaves both vehicle panels closed until a
        // test selects one.
        menu.FirstOpen = engine::Ref<engine::PanelAnimator>(character.get<engine::PanelAnimator>());
        controls.addComponent<ControlsPanelManager>();
        controls.setActive(true);
        // One frame lets the start-up work of the activated tree run before the test goes on.
        frame();
    }
    // A panel is inactive in its own right, so activating the root does not open it. The caller
    // adds the concrete panel component afterwards.
    engine::GameObject& panelObject(engine::GameObject& controls, const char* name) {
        engine::GameObject& o = controls.createChild(name, true);
        o.setActive(false);
        o.addComponent<engine::PanelAnimator>();
        return o;
    }
    engine::GameObject& hiddenChild(engine::GameObject& parent, const char* name) {
        engine::GameObject& o = parent.createChild(name, true);
        o.setActive(false);
        return o;
    }
    template <class P>
    P& pad(engine::GameObject& parent, const char* name, const char* horizontal, const char* vertical) {
        P& p = parent.createChild(name, true).addComponent<P>();
        p.setEnabled(false);
        p.HorizontalAxisName = horizontal;
        p.VerticalAxisName = vertical;
        return p;
    }

    // Both are null until build() runs. The scene objects own the panels; these only point at
    // them.
    HelicopterControlPanel* heli = nullptr;
    AircraftControlPanel* aircraft = nullptr;
};

TEST_F(VehicleControlPanelsTest, ThePanelsAreReachedOnlyOnceTheyWoke) {
    try {
        // This half runs before build(), so no panel exists yet and Instance() has to throw.
        // ADD_FAILURE catches the case where it returns normally.
        HelicopterControlPanel::Instance();
        ADD_FAILURE() << "no error";
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "HelicopterControlPanel is not initialized");
    }
    try {
        AircraftControlPanel::Instance();
        ADD_FAILURE() << "no error";
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "AircraftControlPanel is not initialized");
    }
    build();
    Controls::SetControlsByVehicle(VehicleType::Copter);
    EXPECT_EQ(&HelicopterControlPanel::Instance(), heli);
    Controls::SetControlsByVehicle(VehicleType::Aircraft);
    EXPECT_EQ(&AircraftControlPanel::Instance(), aircraft);
    // The aircraft panel is the current one by now, yet the helicopter's registration must still
    // be there.
    EXPECT_EQ(ControlsPanelManager::Instance()->RegisteredPanel(ControlsType::Copter), heli);
}

TEST_F(VehicleControlPanelsTest, TheHelicopterPanelSwitchesItsPadsAndShowsGetOutAfterFiveSeconds) {
    build();
    Controls::SetControlsByVehicle(VehicleType::Copter);
    // The aim pad is wired like the look pad but must stay off here, while the other two go on.
    EXPECT_FALSE(heli->AimJoystick->enabled());
    EXPECT_TRUE(heli->RotatePad->enabled());
    EXPECT_TRUE(heli->MoveJoystick->enabled());
    EXPECT_FALSE(heli->GetOutButton->activeSelf());
    frames(245);  // 4.9 s
    EXPECT_FALSE(heli->GetOutButton->activeSelf());
    // 255 frames make 5.1 s. Checking 0.1 s to either side of the limit keeps the test independent
    // of the exact frame on which the button appears.
    frames(10);
    EXPECT_TRUE(heli->GetOutButton->activeSelf());

    // Leaving the panel has to undo all it switched on, including the button that the delay has
    // already revealed.
    Controls::SetControlsByType(ControlsType::Character);
    EXPECT_FALSE(heli->RotatePad->enabled());
    EXPECT_FALSE(heli->MoveJoystick->enabled());
    EXPECT_FALSE(heli->GetOutButton->activeSelf());
}

TEST_F(VehicleControlPanelsTest, TheAircraftPanelSwitchesItsStickAndShowsGetOutAfterFiveSeconds) {
    build();
    Controls::SetControlsByVehicle(VehicleType::Aircraft);
    EXPECT_TRUE(aircraft->MoveJoystick->enabled());
    // The same 4.9 s and 5.1 s bounds as for the helicopter.
    frames(245);
    EXPECT_FALSE(aircraft->GetOutButton->activeSelf());
    frames(10);
    EXPECT_TRUE(aircraft->GetOutButton->activeSelf());

    Controls::SetControlsByType(ControlsType::Character);
    EXPECT_FALSE(aircraft->MoveJoystick->enabled());
    EXPECT_FALSE(aircraft->GetOutButton->activeSelf());
}

}  // namespace
