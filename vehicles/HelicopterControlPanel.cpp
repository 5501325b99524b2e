/*
 * Switches the helicopter's touch controls on and off with the panel and brings the get-out button
 * back after a delay. Opening and closing both pass through SwitchControls; the delayed call finds
 * its method by the name registered below, so the two strings have to stay the same.
 */
#include "vehicles/HelicopterControlPanel.hpp"

#include "camera/panels/PanelWidgets.hpp"
#include "engine/core/Error.hpp"

ENGINE_REGISTER_TYPE(Game::HelicopterControlPanel, "Game.HelicopterControlPanel", Game::ControlPanel) {
    t.method("DefferedGetOutButtonActivate", &Game::HelicopterControlPanel::DefferedGetOutButtonActivate);
}

namespace Game {

HelicopterControlPanel& HelicopterControlPanel::Instance() { return instance.require(); }

void HelicopterControlPanel::onWake() { instance.set(*this); }

void HelicopterControlPanel::SwitchControls(bool on) {
    // Done on opening as well, so the button stays hidden until the delayed call shows it.
    SetObjectActive(GetOutButton.get(), false);
    SwitchCharacterWidgets(AimJoystick, RotatePad, MoveJoystick, on);
}

void HelicopterControlPanel::OnOpen() {
    SwitchControls(true);
    callLater("DefferedGetOutButtonActivate", GetInAnimationLength);
}

void HelicopterControlPanel::OnClose() { SwitchControls(false); }

void HelicopterControlPanel::DefferedGetOutButtonActivate() { SetObjectActive(GetOutButton.get(), true); }

void HelicopterControlPanel::remapReferences(const engine::CloneMap& map) {
    ControlPanel::remapReferences(map);
    AimJoystick = map.map(AimJoystick);
    RotatePad = map.map(RotatePad);
    MoveJoystick = map.map(MoveJoystick);
    ReloadIndicator = map.map(ReloadIndicator);
    GetOutButton = map.map(GetOutButton);
}

}  // namespace Game
