#pragma once

namespace Game {

// How an NPC behaves under its fight-or-flee controller: cowards run from
// every alarm, fighters answer only when a friend is hit.
enum class ActionType : int { Coward = 0, Neutral = 1, Agressive = 2 };

}  // namespace Game
