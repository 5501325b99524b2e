/*
 * Swaps panels by closing the current one before opening the next; the panel shown at start goes
 * through the same OpenPanelNoAds path, click sound included.
 */
#include "ui/MenuPanelManager.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"

ENGINE_REGISTER_TYPE(Game::MenuPanelManager, "Game.MenuPanelManager", engine::Behaviour) {}

namespace Game {
namespace {

// A panel's flags are set only while its animator is running; otherwise the
// panel is switched by activation alone.
void SetOpenFlag(engine::PanelAnimator& panel, bool open) {
    if (panel.isActiveAndEnabled()) panel.setBool(MenuPanelManager::AnimKey, open);
}

}  // namespace

void MenuPanelManager::remapReferences(const engine::CloneMap& map) {
    FirstOpen = map.map(FirstOpen);
    currentPanelAnimator = map.map(currentPanelAnimator);
}

void MenuPanelManager::onStart() {
    // A panel opened before onStart stays current, so FirstOpen does not replace it.
    if (FirstOpen && !currentPanelAnimator) OpenPanelNoAds(FirstOpen.get());
}

void MenuPanelManager::OpenPanelNoAds(engine::PanelAnimator* panel) {
    if (!panel) {
        engine::log::error("MenuPanelManager: there is no panel to open", this);
        return;
    }
    if (currentPanelAnimator.get() == panel) return;
    if (engine::PanelAnimator* current = currentPanelAnimator.get()) {
        // The flag is cleared before deactivation because SetOpenFlag skips a panel that is not
        // active; for the same reason the new panel is activated before its flag is set.
        SetOpenFlag(*current, false);
        current->gameObject().setActive(false);
    }
    panel->gameObject().setActive(true);
    SetOpenFlag(*panel, true);
    currentPanelAnimator = engine::Ref<engine::PanelAnimator>(panel);
    if (engine::AudioSource* click = get<engine::AudioSource>(); click && click->isActiveAndEnabled()) click->play();
}

}  // namespace Game
