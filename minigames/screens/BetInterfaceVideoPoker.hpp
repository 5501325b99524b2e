#pragma once
#include "minigames/screens/BetInterfaceBase.hpp"

namespace Game {

class CardCombinationManager;

// Video poker's pay table: a row's combination cell is a text with the name
// of the hand it pays ("RoyalFlush", ...).
class BetInterfaceVideoPoker : public BetInterfaceBase {
    ENGINE_TYPE(BetInterfaceVideoPoker)

    engine::Ref<CardCombinationManager> combinationManager;

    void remapReferences(const engine::CloneMap& map) override;

protected:
    int RowCount() const override;
    const std::vector<int>* RowPrizes(int row) const override;
    void FillCombination(int row, engine::GameObject& container) override;
};

}  // namespace Game
