/*
 * Switches the aircraft's stick on and off with the panel and brings up the get-out button by a
 * delayed call after opening.
 */
#include "vehicles/AircraftControlPanel.hpp"

#include "camera/panels/PanelWidgets.hpp"
#include "engine/core/Error.hpp"

ENGINE_REGISTER_TYPE(Game::AircraftControlPanel, "Game.AircraftControlPanel", Game::ControlPanel) {
    t.method("DefferedGetOutButtonActivate", &Game::AircraftControlPanel::DefferedGetOutButtonActivate);
}

namespace Game {

AircraftControlPanel& AircraftControlPanel::Instance() { return instance.require(); }

void AircraftControlPanel::onWake() { instance.set(*this); }

void AircraftControlPanel::SwitchControls(bool on) {
    // Hidden on opening as well, so a button left from an earlier ride does not show before the
    // delay is over.
    SetObjectActive(GetOutButton.get(), false);
    SetWidgetEnabled(MoveJoystick.get(), on);
}

void AircraftControlPanel::OnOpen() {
    SwitchControls(true);
    // The call goes by name: the string must match the one registered above.
    callLater("DefferedGetOutButtonActivate", GetInAnimationLength);
}

void AircraftControlPanel::OnClose() { SwitchControls(false); }

void AircraftControlPanel::DefferedGetOutButtonActivate() { SetObjectActive(GetOutButton.get(), true); }

void AircraftControlPanel::remapReferences(const engine::CloneMap& map) {
    ControlPanel::remapReferences(map);
    MoveJoystick = map.map(MoveJoystick);
    GetOutButton = map.map(GetOutButton);
    AircraftSpeedSlider = map.map(AircraftSpeedSlider);
}

}  // namespace Game
