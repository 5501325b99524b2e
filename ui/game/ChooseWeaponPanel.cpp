/*
 * Opens and closes the weapon overlay together with the game's pause. The panel's own object
 * switches at once, while pausing and resuming go through UIGame and take effect in its
 * interstitial continuation.
 */
#include "ui/game/ChooseWeaponPanel.hpp"

#include "engine/scene/GameObject.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "ui/game/UIGame.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::ChooseWeaponPanel, "Game.ChooseWeaponPanel", engine::Behaviour) {
    t.method("OpenPanel", &Game::ChooseWeaponPanel::OpenPanel);
    t.method("ClosePanel", &Game::ChooseWeaponPanel::ClosePanel);
}

namespace {

// Only a positive sign of a vehicle or ragdoll blocks the panel: with no managers or no hero the
// answer is true.
bool HeroOnFoot() {
    if (const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance())
        if (interactions->inVehicle) return false;
    const PlayerManager* players = PlayerManager::Instance();
    const Player* hero = players ? players->Player.get() : nullptr;
    return !(hero && hero->currentRagdoll);
}

}  // namespace

void ChooseWeaponPanel::OpenPanel() {
    if (!HeroOnFoot()) return;
    gameObject().setActive(true);
    if (UIGame* screen = UIGame::Instance()) screen->Pause();
}

void ChooseWeaponPanel::ClosePanel() {
    gameObject().setActive(false);
    if (UIGame* screen = UIGame::Instance()) screen->Resume();
}

}  // namespace Game
