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

}  // namespace Game
