#pragma once
#include <vector>

#include "engine/core/TypeRegistry.hpp"
#include "engine/event/Event.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// The bet selector of a mini-game: offers the bets the player's money covers.
// The selection goes back to no bet each time the selector is enabled.
class BetManager : public engine::Behaviour {
    ENGINE_TYPE(BetManager)

    // Bet index (-1 for no bet) and bet value (0 for no bet), for every selector.
    static inline engine::Event<int, int> OnBetChanged;

    // The bets offered, in ascending order.
    std::vector<int> bets;
    int currentBetValue = 0;   // 0: no bet
    int currentBetIndex = -1;  // -1: no bet

    // No bet; raises OnBetChanged(-1, 0).
    void ResetBet();
    const std::vector<int>& GetBets() const { return bets; }
    int GetCurrentBetIndex() const { return currentBetIndex; }
    int GetCurrentBetValue() const { return currentBetValue; }
    // The last bet, walking the list in order, that the player's money covers; 0 when none does.
    int GetMaxBetValue() const;
    // The first affordable bet after the current one, else (wrapping) the
    // first affordable one from the start up to and including the current
    // one; 0 when none is affordable.
    int GetNextBetValue() const;
    // Chooses the bet of that value (its first index in the list, -1 when it
    // is not listed); no bet when the money is below it.
    void SetCurrentBetByValue(int value);
    // Chooses the bet at that index; no bet for a negative or unlisted index
    // or when the money is below it.
    void SetCurrentBetByIndex(int index);

    void onEnable() override;
};

}  // namespace Game
