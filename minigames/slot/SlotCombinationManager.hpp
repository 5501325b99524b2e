#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/SceneInstance.hpp"
#include "minigames/slot/SlotCombination.hpp"

namespace Game {

class BetManager;

// The slot machine's pay table: rows of symbols to match, in priority order,
// each with one prize per bet of the machine's bet selector.
class SlotCombinationManager : public engine::Behaviour {
    ENGINE_TYPE(SlotCombinationManager)

    // One row of the pay table.
    struct WinCombination {
        // The symbols to match: one to as many as there are reels.
        SlotCombination slotCombination;
        // prizes[i] is the prize for the bet bets[i].
        std::vector<int> prizes;

        // The prize for a bet value: the entry at the bet's index in the live
        // pay table's bet list; 0 (with an error log) for a bet that is not
        // listed or a row without that entry.
        int GetPrize(int bet) const;
        const SlotCombination& GetSlotCombination() const { return slotCombination; }
        const std::vector<int>& GetPrizes() const { return prizes; }
    };

    std::vector<WinCombination> winCombinations;
    engine::Ref<BetManager> betManager;
    // The row that matched last; -1 before the first match.
    int currentWinnerCombination = -1;

    // The live pay table; engine::Error("SlotManager is not initialized") without one.
    static SlotCombinationManager& Instance();
    static SlotCombinationManager* InstanceOrNull() { return instance.get(); }

    const std::vector<WinCombination>& GetWinCombinations() const { return winCombinations; }
    BetManager* GetBetManager() const { return betManager.get(); }
    // The row that matched last, or nullptr.
    const WinCombination* GetCurrentWinnerCombination() const;

    // The first row, in table order, that the outcome matches becomes the
    // current winner and is announced through CombinationManager; false (the
    // winner stays as it was) when none does.
    bool CheckCombination(const ICombination& outcome);

    void onWake() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    static inline SceneInstance<SlotCombinationManager> instance{"SlotManager"};
};

}  // namespace Game
