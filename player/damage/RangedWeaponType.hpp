#pragma once

namespace Game {

// The kinds of ranged weapon, handed to a body's attack state for its
// animations.
enum class RangedWeaponType : int {
    None = -1,
    Pistol = 0,
    Revolver = 1,
    Shotgun = 2,
    SemiRiffle = 3,
    AssaultRifle = 4,
    Launcher = 5,
    Lasergun = 6,
    RocketLauncher = 7,
    Minigun = 8,
    FireEyes = 9,
};

}  // namespace Game
