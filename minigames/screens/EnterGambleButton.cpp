/*
 * Offers one mini-game from the scene's list while the player is inside a trigger. onStart looks
 * the game up by index and copies its references; the trigger callbacks then show or hide the
 * button and attach or detach the click listener that starts the game. Without a game at the
 * index, both callbacks do nothing.
 */
#include "minigames/screens/EnterGambleButton.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "minigames/frame/GambleManager.hpp"
#include "minigames/screens/MinigameManager.hpp"

ENGINE_REGISTER_TYPE(Game::EnterGambleButton, "Game.EnterGambleButton", engine::Behaviour) {
    t.method("StartMiniGame", &Game::EnterGambleButton::StartMiniGame);
}

namespace Game {

void EnterGambleButton::onStart() {
    // The pointer leads into the manager's list, so that list must not be resized while this
    // component lives. The list registers itself in onWake, which has to come before this call.
    miniGame = MinigameManager::Instance().GetMiniGameByIndex(miniGameIndex);
    if (!miniGame) {
        engine::log::error("EnterGambleButton: no mini-game at index " + std::to_string(miniGameIndex), this);
        return;
    }
    // These replace whatever was set on the component before; the list is the source.
    UIbutton = miniGame->miniGameButton;
    gamble = miniGame->gamble;
    image = miniGame->image;
    button = engine::Ref<engine::Button>(UIbutton ? UIbutton->get<engine::Button>() : nullptr);
}

void EnterGambleButton::onTriggerBegin(engine::Collider& other) {
    if (!miniGame || !other.gameObject().compareTag("Player")) return;
    // The picture is set on each entry because another place may have put its own on the shared
    // button.
    if (image) image->sprite = miniGame->sprite;
    // One listener per stay, however many of the player's colliders enter.
    if (button && !offered_) button->onClick.add(*this, &EnterGambleButton::StartMiniGame);
    offered_ = true;
    if (UIbutton) UIbutton->setActive(true);
}

void EnterGambleButton::onTriggerEnd(engine::Collider& other) {
    if (!miniGame || !other.gameObject().compareTag("Player")) return;
    // Detaching on leaving keeps a later press, offered by another place, from starting this game
    // too.
    if (button) button->onClick.remove(*this, &EnterGambleButton::StartMiniGame);
    offered_ = false;
    if (UIbutton) UIbutton->setActive(false);
}

void EnterGambleButton::StartMiniGame() {
    // A game without a manager makes the press do nothing.
    if (GambleManager* manager = gamble.get()) manager->StartMiniGame();
}

void EnterGambleButton::remapReferences(const engine::CloneMap& map) {
    UIbutton = map.map(UIbutton);
    gamble = map.map(gamble);
    image = map.map(image);
    button = map.map(button);
}

}  // namespace Game
