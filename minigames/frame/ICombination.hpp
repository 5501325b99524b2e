#pragma once

namespace Game {

// The outcome of one play of a mini-game: the symbols a slot spin shows or the
// five cards of a poker hand.
class ICombination {
public:
    virtual ~ICombination() = default;
};

}  // namespace Game
