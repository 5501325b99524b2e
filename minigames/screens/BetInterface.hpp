#pragma once
#include "minigames/screens/BetInterfaceBase.hpp"

namespace Game {

class SlotCombinationManager;

// The slot machine's pay table: a row's combination cell shows one symbol
// picture per symbol of the row (the symbol's sprite, turned as the symbol object is).
class BetInterface : public BetInterfaceBase {
    ENGINE_TYPE(BetInterface)

    engine::Ref<SlotCombinationManager> combinationManager;

    void remapReferences(const engine::CloneMap& map) override;

protected:
    int RowCount() const override;
    const std::vector<int>* RowPrizes(int row) const override;
    void FillCombination(int row, engine::GameObject& container) override;
};

}  // namespace Game
