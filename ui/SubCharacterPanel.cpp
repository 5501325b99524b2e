/*
 * Hands the same three widgets to SwitchCharacterWidgets on opening and on closing, with only the
 * last argument telling the two apart.
 */
#include "ui/SubCharacterPanel.hpp"

#include "camera/panels/PanelWidgets.hpp"

ENGINE_REGISTER_TYPE(Game::SubCharacterPanel, "Game.SubCharacterPanel", Game::SubPanel) {}

namespace Game {

void SubCharacterPanel::OnOpen() { SwitchCharacterWidgets(AimJoystick, RotatePad, MoveJoystick, true); }

void SubCharacterPanel::OnClose() { SwitchCharacterWidgets(AimJoystick, RotatePad, MoveJoystick, false); }

void SubCharacterPanel::remapReferences(const engine::CloneMap& map) {
    // The base class remaps its own references; a reference added to this class needs its own line
    // below.
    SubPanel::remapReferences(map);
    AimJoystick = map.map(AimJoystick);
    RotatePad = map.map(RotatePad);
    MoveJoystick = map.map(MoveJoystick);
}

}  // namespace Game
