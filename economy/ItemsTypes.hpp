#pragma once

namespace Game {

// The kind of a game item, as authored; what equipping it does depends on it.
enum class ItemsTypes : int {
    None = -1,
    Weapon = 0,
    PatronContainer = 1,
    Clothes = 2,
    Accessory = 3,
    Ability = 4,
    Pack = 5,
    Bonus = 6,
    PowerUp = 7,
    Vehicle = 8,
    Money = 9,
    Property = 10,
    HealthKit = 11,
    BodyArmor = 12,
};

}  // namespace Game
