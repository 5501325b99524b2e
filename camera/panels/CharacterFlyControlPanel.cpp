/*
 * Gives the super flight panel the same pad switching as on foot, through SwitchCharacterWidgets,
 * and maps its own three references for a clone.
 */
#include "camera/panels/CharacterFlyControlPanel.hpp"

#include "camera/panels/PanelWidgets.hpp"

ENGINE_REGISTER_TYPE(Game::CharacterFlyControlPanel, "Game.CharacterFlyControlPanel", Game::ControlPanel) {}

namespace Game {

void CharacterFlyControlPanel::OnOpen() { SwitchCharacterWidgets(AimJoystick, RotatePad, MoveJoystick, true); }

void CharacterFlyControlPanel::OnClose() { SwitchCharacterWidgets(AimJoystick, RotatePad, MoveJoystick, false); }

// A reference field added to this class needs its own line here as well.
void CharacterFlyControlPanel::remapReferences(const engine::CloneMap& map) {
    ControlPanel::remapReferences(map);
    AimJoystick = map.map(AimJoystick);
    RotatePad = map.map(RotatePad);
    MoveJoystick = map.map(MoveJoystick);
}

}  // namespace Game
