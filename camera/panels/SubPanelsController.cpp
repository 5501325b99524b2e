/*
 * Shows one sub-panel of a set at a time, chosen by index. A change deactivates the old object and
 * then activates the new one, telling the ControlPanel on each, and currentPanelIndex records the
 * result.
 */
#include "camera/panels/SubPanelsController.hpp"

ENGINE_REGISTER_TYPE(Game::SubPanelsController, "Game.SubPanelsController", Game::ControlPanel) {}

namespace Game {

void SubPanelsController::remapReferences(const engine::CloneMap& map) {
    ControlPanel::remapReferences(map);
    for (engine::Ref<engine::GameObject>& panel : ControlPanels) panel = map.map(panel);
}

void SubPanelsController::OnOpen(int index) {
    const int count = static_cast<int>(ControlPanels.size());
    // currentPanelIndex starts at 0, so sub-panel 0 counts as shown from the beginning and a first
    // OnOpen(0) does nothing.
    if (index == currentPanelIndex || index < 0 || index >= count) return;
    // Both the index and the list are public and can change between calls, so the old index is
    // checked again.
    if (currentPanelIndex >= 0 && currentPanelIndex < count) {
        if (engine::GameObject* current = ControlPanels[static_cast<std::size_t>(currentPanelIndex)].get()) {
            current->setActive(false);
            CheckControlPanel(current, false);
        }
    }
    if (engine::GameObject* next = ControlPanels[static_cast<std::size_t>(index)].get()) {
        next->setActive(true);
        CheckControlPanel(next, true);
    }
    // Recorded even when the entry is empty and nothing was shown.
    currentPanelIndex = index;
}

void SubPanelsController::OnOpen(Game::ControlsType) {}

void SubPanelsController::CheckControlPanel(engine::GameObject* panel, bool open) {
    if (!panel) return;
    if (ControlPanel* control = panel->get<ControlPanel>()) {
        if (open) control->OnOpen();
        else control->OnClose();
    }
}

}  // namespace Game
