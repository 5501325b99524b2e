/*
 * Switches the mech's pads and buttons and keeps the panel reachable through Instance(). The pads
 * follow opening and closing directly, the get-out button appears after a delay, and the
 * side-rotation buttons wait for a separate call. Closing hides both kinds of button, whichever of
 * them were shown.
 */
#include "camera/panels/MechControlPanel.hpp"

#include "camera/panels/PanelWidgets.hpp"
#include "engine/core/Error.hpp"

ENGINE_REGISTER_TYPE(Game::MechControlPanel, "Game.MechControlPanel", Game::ControlPanel) {
    // OnOpen asks for this method by the same string, so a rename has to reach both places.
    t.method("DefferedGetOutButtonActivate", &Game::MechControlPanel::DefferedGetOutButtonActivate);
    t.method("EnableToSideRotationButtons", &Game::MechControlPanel::EnableToSideRotationButtons);
}

namespace Game {

MechControlPanel& MechControlPanel::Instance() { return instance.require(); }

// Each panel that wakes takes the place of the one before it in Instance().
void MechControlPanel::onWake() { instance.set(*this); }

void MechControlPanel::OnOpen() {
    SwitchCharacterWidgets(AimJoystick, RotatePad, MoveJoystick, true);
    callLater("DefferedGetOutButtonActivate", GetInAnimationLength);
}

void MechControlPanel::OnClose() {
    SwitchCharacterWidgets(AimJoystick, RotatePad, MoveJoystick, false);
    SetObjectActive(GetOutButton.get(), false);
    // OnOpen does not bring these two back; after reopening they stay hidden until
    // EnableToSideRotationButtons is called again.
    SetObjectActive(RotateLeft.get(), false);
    SetObjectActive(RotateRight.get(), false);
}

void MechControlPanel::DefferedGetOutButtonActivate() { SetObjectActive(GetOutButton.get(), true); }

void MechControlPanel::EnableToSideRotationButtons() {
    SetObjectActive(RotateLeft.get(), true);
    SetObjectActive(RotateRight.get(), true);
}

void MechControlPanel::remapReferences(const engine::CloneMap& map) {
    ControlPanel::remapReferences(map);
    AimJoystick = map.map(AimJoystick);
    RotatePad = map.map(RotatePad);
    MoveJoystick = map.map(MoveJoystick);
    ReloadIndicator = map.map(ReloadIndicator);
    GetOutButton = map.map(GetOutButton);
    RotateRight = map.map(RotateRight);
    RotateLeft = map.map(RotateLeft);
}

}  // namespace Game
