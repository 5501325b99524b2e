/*
 * Registers the panel base type and finds the PanelAnimator beside a panel on demand.
 */
#include "camera/panels/ControlPanel.hpp"

#include "engine/scene/GameObject.hpp"

ENGINE_REGISTER_TYPE(Game::ControlPanel, "Game.ControlPanel", engine::Behaviour) {}

namespace Game {

engine::PanelAnimator* ControlPanel::GetPanelAnimator() {
    // A failed search leaves the reference empty, so the next call searches again.
    if (!panelAnimator) panelAnimator = engine::Ref<engine::PanelAnimator>(get<engine::PanelAnimator>());
    return panelAnimator.get();
}

}  // namespace Game
