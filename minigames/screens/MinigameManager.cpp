/*
 * Holds the scene's mini-games and hands them out by index to callers that reach it through the
 * static Instance. It becomes reachable in onWake, so Instance must not be used earlier.
 */
#include "minigames/screens/MinigameManager.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "minigames/frame/GambleManager.hpp"

ENGINE_REGISTER_TYPE(Game::MinigameManager, "Game.MinigameManager", engine::Behaviour) {}

namespace Game {

MinigameManager& MinigameManager::Instance() { return instance.require(); }

const MiniGame* MinigameManager::GetMiniGameByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(miniGames.size())) return nullptr;
    // Points at the stored element, so growing or replacing the list makes earlier results
    // invalid.
    return &miniGames[static_cast<std::size_t>(index)];
}

void MinigameManager::onWake() { instance.set(*this); }

void MinigameManager::remapReferences(const engine::CloneMap& map) {
    // The sprite is left out because it is a shared asset and not a reference into the scene.
    for (MiniGame& game : miniGames) {
        game.miniGameButton = map.map(game.miniGameButton);
        game.gamble = map.map(game.gamble);
        game.image = map.map(game.image);
    }
}

}  // namespace Game
