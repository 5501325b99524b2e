/*
 * Supplies the pay-table builder of the base class with poker hands. Row count, prizes and hand
 * names all come from the combination manager's winCombinations, so a row number is an index into
 * that list.
 */
#include "minigames/screens/BetInterfaceVideoPoker.hpp"

#include <string>

#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Text.hpp"
#include "minigames/frame/BetManager.hpp"
#include "minigames/poker/CardCombinationManager.hpp"

ENGINE_REGISTER_TYPE(Game::BetInterfaceVideoPoker, "Game.BetInterfaceVideoPoker", Game::BetInterfaceBase) {}

namespace Game {

// Without a manager the count is 0, so the base class never asks for a row; RowPrizes and
// FillCombination rely on this and use the manager unchecked.
int BetInterfaceVideoPoker::RowCount() const {
    return combinationManager ? static_cast<int>(combinationManager->winCombinations.size()) : 0;
}

// Points into the manager's own list, so the result holds only while that list is unchanged.
const std::vector<int>* BetInterfaceVideoPoker::RowPrizes(int row) const {
    return &combinationManager->winCombinations[static_cast<std::size_t>(row)].prizes;
}

void BetInterfaceVideoPoker::FillCombination(int row, engine::GameObject& container) {
    // Without the template the row still gets its prizes, just no hand name.
    if (!combination) return;
    engine::GameObject& cell = engine::Engine::current().world().instantiate(*combination, &container.transform());
    cell.setActive(true);
    const VideopokerCombination hand =
        combinationManager->winCombinations[static_cast<std::size_t>(row)].cardCombination.GetCombinationName();
    if (auto* text = cell.getInChildren<engine::Text>()) text->text = std::string(VideopokerCombinationName(hand));
}

void BetInterfaceVideoPoker::remapReferences(const engine::CloneMap& map) {
    BetInterfaceBase::remapReferences(map);
    combinationManager = map.map(combinationManager);
}

}  // namespace Game
