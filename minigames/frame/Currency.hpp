#pragma once

namespace Game {

// The mini-games' money: the player's money counter. Every change is stored
// in the profile at once, so a bet or a prize is kept even when the game is
// stopped right after it. Without a counters service the money reads 0 and
// changes are logged and dropped.
class Currency {
public:
    // The last prize won (shown by the result text).
    static inline int Prize = 0;

    static int GetValue();
    // Sets the money to its current value plus (minus) the value.
    static void AddValue(int value);
    static void SubtractValue(int value);
};

}  // namespace Game
