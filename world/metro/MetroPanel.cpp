/*
 * Opens the metro panel through the menu's panel manager and ties the game's pause to it: being
 * enabled pauses, being disabled resumes.
 */
#include "world/metro/MetroPanel.hpp"

#include "engine/ui/PanelAnimator.hpp"
#include "player/body/Player.hpp"
#include "ui/MenuPanelManager.hpp"
#include "ui/game/UIGame.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "world/metro/MetroManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::MetroPanel, "Game.MetroPanel", engine::Behaviour) {}

void MetroPanel::remapReferences(const engine::CloneMap& map) {
    MetroPaneleAnimator = map.map(MetroPaneleAnimator);
    MenuManager = map.map(MenuManager);
    manager = map.map(manager);
}

void MetroPanel::Open() {
    const Player* hero = PlayerInteractionsManager::CurrentPlayer();
    // Only a player known to be dead is refused; having no current player does not stop the panel.
    if (hero && hero->Dead) return;
    if (Game::MenuPanelManager* panels = MenuManager.get()) panels->OpenPanelNoAds(MetroPaneleAnimator.get());
}

void MetroPanel::onEnable() {
    // MetroManager::Instance throws when the scene has no manager, so existence is checked first.
    if (!manager && MetroManager::InstanceExists()) manager = engine::Ref<MetroManager>(&MetroManager::Instance());
    if (UIGame* game = UIGame::Instance()) game->Pause();
}

void MetroPanel::onDisable() {
    if (!manager) return;
    if (UIGame* game = UIGame::Instance()) game->Resume();
}

}  // namespace Game
