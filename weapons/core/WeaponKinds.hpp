#pragma once

namespace Game {

// The broad kind of a weapon. Ranged and melee weapons force theirs when they
// start; the holder's melee damage multiplier applies to Melee only.
enum class WeaponArchetype : int { Ranged = 0, Grenade = 1, Melee = 2 };

// Decides the kind of slot a weapon goes into.
enum class WeaponTypes : int { None = -1, Melee = 0, Pistol = 1, Rifle = 2, Heavy = 3, Shotgun = 4, SMG = 5 };

// Handed to the character's attack state for its animations; Shotgun makes
// one attack fire several pellets.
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

// Which shared muzzle effect a shot shows.
enum class ShotSFXType : int { None = -1, Gun = 0, Laser = 1, AlternativeLaser = 2 };

// Which of the three attack operations a queued attack uses.
enum class AttackMethod : int { None = -1, Attack = 0, AttackByDirection = 1, AttackEntity = 2 };

// What a ranged weapon lets the character's shooting logic do now; only Shoot
// lets the shooting animation start.
enum class RangedAttackState : int { None = -1, Idle = 0, Shoot = 1, Recharge = 2, ShootInFriendly = 3 };

}  // namespace Game
