#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace Game {

class BetManager;

// A mini-game's pay table on the screen, built each time it is enabled and
// taken down when it is disabled (so a change of bets or prizes shows at the
// next opening). A row per pay-table row: its combination cell and one prize
// cell per bet, the row and the cells lit by their highlighters. The header
// above it holds as many rows of bet values as its width has grid cells.
//
// The templates: `win` has the children "CombinationContainer" and
// "PrizeContainer" and a CombinationHighlighter; `prize` has a text and the
// child "Highlight" with a BetHighlighter.
class BetInterfaceBase : public engine::Behaviour {
    ENGINE_TYPE(BetInterfaceBase)

    engine::Ref<engine::RectTransform> betContainer;
    engine::Ref<engine::RectTransform> winContainer;
    engine::Ref<engine::GameObject> win;
    engine::Ref<engine::GameObject> prize;
    engine::Ref<engine::GameObject> combination;
    engine::Ref<BetManager> betManager;

    void onEnable() override;
    void onDisable() override;
    void remapReferences(const engine::CloneMap& map) override;

protected:
    virtual int RowCount() const = 0;
    virtual const std::vector<int>* RowPrizes(int row) const = 0;
    // Fills the row's combination cell.
    virtual void FillCombination(int row, engine::GameObject& container) = 0;

private:
    engine::GameObject& AddPrizeCell(engine::GameObject& row, int betIndex, int value);
};

}  // namespace Game
