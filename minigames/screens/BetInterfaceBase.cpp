/*
 * Builds a pay table from copied templates when the component is enabled and empties both
 * containers when it is disabled. onEnable takes the bets from the bet manager and the rows from a
 * derived class, asking it for the row count first and then, row by row, for the combination cell
 * and the prizes. Pay rows and header rows go through the same cell builder, so a column has the
 * same bet index in both.
 */
#include "minigames/screens/BetInterfaceBase.hpp"

#include <cmath>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/Text.hpp"
#include "minigames/frame/BetManager.hpp"
#include "minigames/screens/BetHighlighter.hpp"
#include "minigames/screens/CombinationHighlighter.hpp"

ENGINE_REGISTER_TYPE(Game::BetInterfaceBase, "Game.BetInterfaceBase", engine::Behaviour) {}

namespace Game {
namespace {

// Activates the copy explicitly, so a template may itself be kept inactive.
engine::GameObject& CopyUnder(const engine::GameObject& original, engine::Transform& parent) {
    engine::GameObject& copy = engine::Engine::current().world().instantiate(original, &parent);
    copy.setActive(true);
    return copy;
}

// Takes every child, whoever put it there, so nothing that must outlast a closing can be kept in
// these containers.
void DestroyChildren(engine::Transform* parent) {
    if (!parent) return;
    engine::World& world = engine::Engine::current().world();
    for (const auto& child : parent->gameObject().children()) world.destroy(*child);
}

}  // namespace

// betIndex ties the cell to its bet for the highlighter, while value is only the printed number.
// Without a PrizeContainer the cell goes straight under the row.
engine::GameObject& BetInterfaceBase::AddPrizeCell(engine::GameObject& row, int betIndex, int value) {
    engine::GameObject* container = row.findChild("PrizeContainer");
    engine::GameObject& cell = CopyUnder(*prize, container ? container->transform() : row.transform());
    if (auto* text = cell.getInChildren<engine::Text>()) text->text = std::to_string(value);
    if (engine::GameObject* light = cell.findChild("Highlight"))
        if (auto* highlighter = light->get<BetHighlighter>()) highlighter->SetIndex(betIndex);
    return cell;
}

void BetInterfaceBase::onEnable() {
    if (!win || !prize || !winContainer || !betManager) {
        engine::log::error("BetInterface: a template, container or the bet manager is not set", this);
        return;
    }
    const std::vector<int>& bets = betManager->GetBets();
    for (int r = 0; r < RowCount(); ++r) {
        engine::GameObject& row = CopyUnder(*win, *winContainer);
        if (auto* highlighter = row.get<CombinationHighlighter>()) highlighter->SetIndex(r);
        if (engine::GameObject* cell = row.findChild("CombinationContainer")) FillCombination(r, *cell);
        const std::vector<int>* prizes = RowPrizes(r);
        for (std::size_t j = 0; j < bets.size(); ++j) {
            // A missing or short prize list is filled up with 0: with three bets and the prizes 2
            // and 10, the third cell shows 0.
            const int value = prizes && j < prizes->size() ? (*prizes)[j] : 0;
            AddPrizeCell(row, static_cast<int>(j), value);
        }
    }
    if (!betContainer) return;
    const auto* grid = winContainer->gameObject().get<engine::GridLayoutGroup>();
    const float cell = grid ? grid->cellSize.x : 0.0f;
    // Whole grid cells across winContainer: a width of 350 with cells of 100 gives 3 header rows.
    // Without a grid or a positive cell width there are none, which also avoids dividing by 0.
    const float n = cell > 0.0f ? std::trunc(winContainer->rect().width / cell) : 0.0f;
    for (int k = 0; k < static_cast<int>(n); ++k) {
        engine::GameObject& header = CopyUnder(*win, *betContainer);
        for (std::size_t j = 0; j < bets.size(); ++j) AddPrizeCell(header, static_cast<int>(j), bets[j]);
    }
}

void BetInterfaceBase::onDisable() {
    DestroyChildren(winContainer.get());
    DestroyChildren(betContainer.get());
}

void BetInterfaceBase::remapReferences(const engine::CloneMap& map) {
    betContainer = map.map(betContainer);
    winContainer = map.map(winContainer);
    win = map.map(win);
    prize = map.map(prize);
    combination = map.map(combination);
    betManager = map.map(betManager);
}

}  // namespace Game
