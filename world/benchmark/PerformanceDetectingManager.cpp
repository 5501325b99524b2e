/*
 * Checks a stored flag when the menu starts. If it is set, loadingResource is shown and the menu
 * is left alone; otherwise the first panel is withdrawn and the LoadSceneController on the same
 * object is told to load.
 */
#include "world/benchmark/PerformanceDetectingManager.hpp"

#include "engine/scene/GameObject.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "foundation/scenes/LoadSceneController.hpp"
#include "ui/MenuPanelManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::PerformanceDetectingManager, "Game.PerformanceDetectingManager", engine::Behaviour) {}

void PerformanceDetectingManager::remapReferences(const engine::CloneMap& map) {
    MenuPanelManager = map.map(MenuPanelManager);
    loadingResource = map.map(loadingResource);
}

void PerformanceDetectingManager::onStart() {
    // A missing key and a stored false both count as not yet detected.
    const bool detected = BaseProfile::HasKey("PerformanceDetected") &&
                          BaseProfile::ResolveValueWitoutDefault<bool>("PerformanceDetected").value_or(false);
    if (detected) {
        if (engine::GameObject* loading = loadingResource.get()) loading->setActive(true);
        return;
    }
    if (Game::MenuPanelManager* panels = MenuPanelManager.get()) {
        if (engine::PanelAnimator* first = panels->FirstOpen.get()) first->gameObject().setActive(false);
        // Emptying the reference as well leaves the panel manager no first panel to open later.
        panels->FirstOpen = engine::Ref<engine::PanelAnimator>();
    }
    if (LoadSceneController* toBenchmark = get<LoadSceneController>()) toBenchmark->Load();
    if (engine::GameObject* loading = loadingResource.get()) loading->setActive(false);
}

}  // namespace Game
