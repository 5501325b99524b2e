/*
 * Shows the tank's get-out button some time after opening and hides it on closing, and keeps the
 * panel reachable through Instance(). It has no sticks or pads to switch.
 */
#include "camera/panels/TankControlPanel.hpp"

#include "camera/panels/PanelWidgets.hpp"
#include "engine/core/Error.hpp"

ENGINE_REGISTER_TYPE(Game::TankControlPanel, "Game.TankControlPanel", Game::ControlPanel) {
    // Must match the string OnOpen gives to callLater.
    t.method("DefferedGetOutButtonActivate", &Game::TankControlPanel::DefferedGetOutButtonActivate);
}

namespace Game {

TankControlPanel& TankControlPanel::Instance() { return instance.require(); }

// Replaces whichever panel woke earlier as the one Instance() returns.
void TankControlPanel::onWake() { instance.set(*this); }

void TankControlPanel::OnOpen() { callLater("DefferedGetOutButtonActivate", GetInAnimationLength); }

void TankControlPanel::OnClose() { SetObjectActive(GetOutButton.get(), false); }

void TankControlPanel::DefferedGetOutButtonActivate() { SetObjectActive(GetOutButton.get(), true); }

void TankControlPanel::remapReferences(const engine::CloneMap& map) {
    ControlPanel::remapReferences(map);
    ReloadIndicator = map.map(ReloadIndicator);
    GetOutButton = map.map(GetOutButton);
}

}  // namespace Game
