#pragma once
#include "engine/event/Event.hpp"

namespace Game {

// Announces the winning row of a mini-game's pay table, for the rows that
// highlight themselves.
class CombinationManager {
public:
    // Index of the winning row of the pay table.
    static inline engine::Event<int> OnCurrentWinnerCombinationChanged;

    static void CallEvent(int index) { OnCurrentWinnerCombinationChanged.raise(index); }
};

}  // namespace Game
