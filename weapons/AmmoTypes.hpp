#pragma once

namespace Game {

// The kinds of ammunition; the player's reserve is shared per kind.
enum class AmmoTypes : int {
    None = -1,
    mm9 = 0,
    Magnum357 = 1,
    NATO556mm = 2,
    mm762 = 3,
    cal12 = 4,
    Rocket = 5,
    HomingRocket = 6,
    Grenade = 7,
    Battery = 8,
    HVBattery = 9,
};

// The member's name ("mm9", "HVBattery" ...); "None" for other values.
constexpr const char* AmmoTypeName(AmmoTypes type) {
    switch (type) {
        case AmmoTypes::None: return "None";
        case AmmoTypes::mm9: return "mm9";
        case AmmoTypes::Magnum357: return "Magnum357";
        case AmmoTypes::NATO556mm: return "NATO556mm";
        case AmmoTypes::mm762: return "mm762";
        case AmmoTypes::cal12: return "cal12";
        case AmmoTypes::Rocket: return "Rocket";
        case AmmoTypes::HomingRocket: return "HomingRocket";
        case AmmoTypes::Grenade: return "Grenade";
        case AmmoTypes::Battery: return "Battery";
        case AmmoTypes::HVBattery: return "HVBattery";
    }
    return "None";
}

}  // namespace Game
