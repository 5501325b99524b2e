/*
 * Switches the result parts of a mini-game screen by the gamble state, listening only while
 * enabled. A win or loss shows the backdrop and back button and passes the state on to the result
 * view; any other state hides both.
 */
#include "minigames/screens/UiGambleManager.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/scene/GameObject.hpp"
#include "minigames/frame/GambleManager.hpp"
#include "minigames/screens/ViewGambleResult.hpp"

ENGINE_REGISTER_TYPE(Game::UiGambleManager, "Game.UiGambleManager", engine::Behaviour) {}

namespace Game {

void UiGambleManager::onEnable() {
    GambleManager::OnGambleStateChanged.add(*this, &UiGambleManager::OnStateChanged);
    // No play has been reported yet, so the player can leave at once.
    if (viewBackButton) viewBackButton->setActive(true);
}

void UiGambleManager::onDisable() {
    GambleManager::OnGambleStateChanged.remove(*this, &UiGambleManager::OnStateChanged);
    // Keeps an old outcome from showing when the screen opens again.
    if (resultBackground) resultBackground->setActive(false);
}

void UiGambleManager::OnStateChanged(GambleState state) {
    const bool decided = state == GambleState::Win || state == GambleState::Lose;
    if (resultBackground) resultBackground->setActive(decided);
    if (viewBackButton) viewBackButton->setActive(decided);
    // Comes after the backdrop is activated: a text view plays its sound only through an active
    // source, which matters if that source sits under the backdrop.
    if (decided && viewGambleResult) viewGambleResult->ShowResult(state);
}

void UiGambleManager::remapReferences(const engine::CloneMap& map) {
    viewGambleResult = map.map(viewGambleResult);
    resultBackground = map.map(resultBackground);
    viewBackButton = map.map(viewBackButton);
    coinsSound = map.map(coinsSound);
}

}  // namespace Game
