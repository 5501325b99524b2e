#pragma once

namespace Game {

// What a melee weapon is held as, for the attack animations.
enum class MeleeWeaponType : int { Hand = 0, Knife = 1, DoubleHand = 2, BattleAxe = 3 };

}  // namespace Game
