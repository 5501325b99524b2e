#pragma once

namespace Game {

// How one side stands to another.
enum class Relations : int {
    Friendly = 0,
    Neutral = 1,
    Hostile = 2,
};

}  // namespace Game
