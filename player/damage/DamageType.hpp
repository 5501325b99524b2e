#pragma once

namespace Game {

// What a hit is made of; every weapon, explosion and hazard passes one.
enum class DamageType : int {
    Instant = 0,   // forced kills; also the value after set-up
    MeleeHit = 1,  // a stored health kit saves the player from these ...
    Bullet = 2,    // ... and these
    Explosion = 3,
    Water = 4,      // drowning; never absorbed by body armour
    Collision = 5,  // impacts
    Energy = 6,
};

}  // namespace Game
