/*
 * Hands the on-foot panel's three pads to the shared SwitchCharacterWidgets when it opens and
 * closes, and maps its references for a clone.
 */
#include "camera/panels/CharacterControlPanel.hpp"

#include "camera/panels/PanelWidgets.hpp"

ENGINE_REGISTER_TYPE(Game::CharacterControlPanel, "Game.CharacterControlPanel", Game::ControlPanel) {}

namespace Game {

void CharacterControlPanel::OnOpen() { SwitchCharacterWidgets(AimJoystick, RotatePad, MoveJoystick, true); }

void CharacterControlPanel::OnClose() { SwitchCharacterWidgets(AimJoystick, RotatePad, MoveJoystick, false); }

void CharacterControlPanel::remapReferences(const engine::CloneMap& map) {
    // The base maps its cached panelAnimator, which the lines below do not cover.
    ControlPanel::remapReferences(map);
    AimJoystick = map.map(AimJoystick);
    RotatePad = map.map(RotatePad);
    MoveJoystick = map.map(MoveJoystick);
}

}  // namespace Game
