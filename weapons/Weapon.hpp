#pragma once
#include "engine/scene/Behaviour.hpp"
#include "weapons/AmmoTypes.hpp"

namespace Game {

// The base of every weapon: the hero's fists, melee weapons and firearms, the
// NPCs' weapons and the guns on vehicles. A component on the weapon's object.
//
// Here: the tuning the shop and the item model read (ammunition kind, damage,
// attack delay). The attack operations, the owner, the events and the other
// shared data are still to come.
class Weapon : public engine::Behaviour {
    ENGINE_TYPE(Weapon)

    // The ammunition the weapon uses; None for weapons without ammunition.
    AmmoTypes AmmoType = AmmoTypes::None;
    // Damage of one hit before the holder's multiplier and the victim's defence.
    float Damage = 0.0f;
    // Minimum time between two attacks, in seconds.
    float AttackDelay = 0.0f;

    Weapon() = default;
    Weapon(const Weapon&) = default;
};

}  // namespace Game
