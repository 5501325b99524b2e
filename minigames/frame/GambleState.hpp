#pragma once

namespace Game {

// Where the current play of a mini-game stands.
enum class GambleState : int {
    Gambling = 0,  // a play is running
    Pause = 1,     // video poker waits for the player to choose the cards to hold
    Win = 2,
    Lose = 3,
};

// What a button of a mini-game screen does.
enum class GambleButtonType : int {
    BetStep = 0,
    BetMax = 1,
    Spin = 2,
    Help = 3,
};

}  // namespace Game
