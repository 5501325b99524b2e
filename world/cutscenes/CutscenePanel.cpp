/*
 * Swaps panels through the menu's panel manager: Open asks for the cutscene panel and Close for
 * the main one, whichever panel was showing before. Without a manager both do nothing.
 */
#include "world/cutscenes/CutscenePanel.hpp"

#include "engine/ui/PanelAnimator.hpp"
#include "ui/MenuPanelManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::CutscenePanel, "Game.CutscenePanel", engine::Behaviour) {}

void CutscenePanel::remapReferences(const engine::CloneMap& map) {
    CutsceneAnimator = map.map(CutsceneAnimator);
    mainAnimator = map.map(mainAnimator);
    MenuManager = map.map(MenuManager);
}

void CutscenePanel::Open() {
    if (Game::MenuPanelManager* panels = MenuManager.get()) panels->OpenPanelNoAds(CutsceneAnimator.get());
}

void CutscenePanel::Close() {
    if (Game::MenuPanelManager* panels = MenuManager.get()) panels->OpenPanelNoAds(mainAnimator.get());
}

}  // namespace Game
