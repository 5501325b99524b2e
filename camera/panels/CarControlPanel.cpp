/*
 * Turns the car's sticks and pads on when the panel opens and off when it closes, both through one
 * helper.
 */
#include "camera/panels/CarControlPanel.hpp"

#include "camera/controls/JoyPad.hpp"
#include "camera/controls/Joystick.hpp"
#include "engine/scene/GameObject.hpp"

ENGINE_REGISTER_TYPE(Game::CarControlPanel, "Game.CarControlPanel", Game::ControlPanel) {}

namespace Game {

void CarControlPanel::OnOpen() { SwitchSticks(true); }

void CarControlPanel::OnClose() { SwitchSticks(false); }

void CarControlPanel::SwitchSticks(bool enabled) {
    // The widgets are searched for on each switch and not kept, so this class has no references to
    // remap.
    for (Joystick* stick : gameObject().getAllInChildren<Joystick>(true)) stick->setEnabled(enabled);
    for (JoyPad* pad : gameObject().getAllInChildren<JoyPad>(true)) pad->setEnabled(enabled);
}

}  // namespace Game
