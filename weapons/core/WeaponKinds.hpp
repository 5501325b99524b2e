#pragma once
// The body's side of the ranged kinds (RangedWeaponType, what a shotgun
// fires as pellets; RangedAttackState, whether the body may shoot) sits with
// the body, which reads them in its attack state.
#include "player/body/RangedAttackState.hpp"
#include "player/damage/RangedWeaponType.hpp"

namespace Game {

// The broad kind of a weapon. Ranged and melee weapons force theirs when they
// start; the holder's melee damage multiplier applies to Melee only.
enum class WeaponArchetype : int { Ranged = 0, Grenade = 1, Melee = 2 };

// Decides the kind of slot a weapon goes into.
enum class WeaponTypes : int { None = -1, Melee = 0, Pistol = 1, Rifle = 2, Heavy = 3, Shotgun = 4, SMG = 5 };

// Which shared muzzle effect a shot shows.
enum class ShotSFXType : int { None = -1, Gun = 0, Laser = 1, AlternativeLaser = 2 };

// Which of the three attack operations a queued attack uses.
enum class AttackMethod : int { None = -1, Attack = 0, AttackByDirection = 1, AttackEntity = 2 };

}  // namespace Game
