/*
 * Switches the bicycle's sticks, lean button manager and get-out button as the panel opens and
 * closes. The sticks and the manager change at once, while the get-out button comes through a
 * delayed call made by name.
 */
#include "camera/panels/BikeControlPanel.hpp"

#include "camera/panels/PanelWidgets.hpp"
#include "ui/ControlButtonManager.hpp"

ENGINE_REGISTER_TYPE(Game::BikeControlPanel, "Game.BikeControlPanel", Game::ControlPanel) {
    // OnOpen passes this same string to callLater, so the registered name and the one used there
    // must change together.
    t.method("DefferedGetOutButtonActivate", &Game::BikeControlPanel::DefferedGetOutButtonActivate);
}

namespace Game {

void BikeControlPanel::OnOpen() {
    // An empty entry in Joysticks is skipped, because SetWidgetEnabled ignores null.
    for (const engine::Ref<Joystick>& stick : Joysticks) SetWidgetEnabled(stick.get(), true);
    SetWidgetEnabled(ButtonManager.get(), true);
    callLater("DefferedGetOutButtonActivate", GetInAnimationLength);
}

void BikeControlPanel::OnClose() {
    for (const engine::Ref<Joystick>& stick : Joysticks) SetWidgetEnabled(stick.get(), false);
    SetWidgetEnabled(ButtonManager.get(), false);
    SetObjectActive(GetOutButton.get(), false);
}

void BikeControlPanel::DefferedGetOutButtonActivate() { SetObjectActive(GetOutButton.get(), true); }

void BikeControlPanel::remapReferences(const engine::CloneMap& map) {
    ControlPanel::remapReferences(map);
    for (engine::Ref<Joystick>& stick : Joysticks) stick = map.map(stick);
    ButtonManager = map.map(ButtonManager);
    GetOutButton = map.map(GetOutButton);
}

}  // namespace Game
