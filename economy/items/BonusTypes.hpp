#pragma once

namespace Game {

// What a bonus item gives: a VIP level, money, a weapon slot, experience.
enum class BonusTypes : int {
    VIP = 0,
    Money = 1,
    WeaponSlot = 2,
    EXP = 3,
};

}  // namespace Game
