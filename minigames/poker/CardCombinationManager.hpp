#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/SceneInstance.hpp"
#include "minigames/poker/VideopokerCombination.hpp"

namespace Game {

class BetManager;

// Video poker's pay table: one row per paying hand, each with one prize per
// bet of the game's bet selector.
class CardCombinationManager : public engine::Behaviour {
    ENGINE_TYPE(CardCombinationManager)

    struct WinCombination {
        // Only its hand name counts: the hand this row pays.
        CardCombination cardCombination;
        // prizes[i] is the prize for the bet bets[i].
        std::vector<int> prizes;

        // The prize for a bet value: the entry at the bet's index in the live
        // pay table's bet list; 0 (with an error log) for a bet that is not
        // listed or a row without that entry.
        int GetPrize(int bet) const;
        const CardCombination& GetCardCombination() const { return cardCombination; }
        const std::vector<int>& GetPrizes() const { return prizes; }
    };

    std::vector<WinCombination> winCombinations;
    engine::Ref<BetManager> betManager;
    // The row of the last ranked hand; -1 before the first.
    int currentWinnerCombination = -1;

    // The live pay table; engine::Error("CardCombinationManager is not initialized") without one.
    static CardCombinationManager& Instance();

    const std::vector<WinCombination>& GetWinCombinations() const { return winCombinations; }
    BetManager* GetBetManager() const { return betManager.get(); }
    const WinCombination* GetCurrentWinnerCombination() const;

    // Ranks the sorted hand (its name is set) and makes its pay-table row
    // the current winner. False for a hand below a pair of jacks, and for a
    // ranked hand the pay table has no row for: neither pays.
    bool CheckCombination(CardCombination& hand);
    // Every row paying the hand's name becomes the current winner, in table
    // order, each announced through CombinationManager; returns whether any did.
    bool SetCurrentWinnerCombination(const CardCombination& hand);

    void onWake() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    static inline SceneInstance<CardCombinationManager> instance{"CardCombinationManager"};
};

}  // namespace Game
