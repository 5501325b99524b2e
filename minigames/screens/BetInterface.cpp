/*
 * Supplies the slot pay table's rows from the combination manager: their number, their prizes and
 * their symbol pictures. RowCount sets the limit for the other two: it is 0 without a manager, and
 * both need a manager and a row from 0 to RowCount() - 1.
 */
#include "minigames/screens/BetInterface.hpp"

#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Image.hpp"
#include "minigames/frame/BetManager.hpp"
#include "minigames/slot/SlotCombinationManager.hpp"

ENGINE_REGISTER_TYPE(Game::BetInterface, "Game.BetInterface", Game::BetInterfaceBase) {}

namespace Game {

int BetInterface::RowCount() const {
    return combinationManager ? static_cast<int>(combinationManager->winCombinations.size()) : 0;
}

const std::vector<int>* BetInterface::RowPrizes(int row) const {
    // Points into the manager's own row, so it holds only as long as winCombinations is not
    // changed.
    return &combinationManager->winCombinations[static_cast<std::size_t>(row)].prizes;
}

void BetInterface::FillCombination(int row, engine::GameObject& container) {
    if (!combination) return;
    const auto& symbols = combinationManager->winCombinations[static_cast<std::size_t>(row)].slotCombination.slots;
    for (const engine::Ref<Slot>& symbol : symbols) {
        engine::GameObject& cell = engine::Engine::current().world().instantiate(*combination, &container.transform());
        // Switched on explicitly, so the template itself may be inactive.
        cell.setActive(true);
        // A missing symbol still leaves its cell in place: a row of three with an empty middle
        // keeps three cells.
        if (!symbol) continue;
        auto* picture = cell.get<engine::Image>();
        auto* source = symbol->gameObject().get<engine::Image>();
        if (picture && source) picture->sprite = source->sprite;
        cell.transform().setRotation(symbol->transform().rotation());
    }
}

void BetInterface::remapReferences(const engine::CloneMap& map) {
    BetInterfaceBase::remapReferences(map);
    combinationManager = map.map(combinationManager);
}

}  // namespace Game
