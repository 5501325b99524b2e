#pragma once
#include "player/body/MeleeAttackState.hpp"
#include "player/body/MeleeWeaponType.hpp"
#include "player/body/RangedAttackState.hpp"
#include "player/damage/RangedWeaponType.hpp"

namespace Game {

// A body's attack of this step, as its weapons report it: what the
// locomotion driver animates and whether the body may strike now.
struct AttackState {
    Game::MeleeAttackState MeleeAttackState = Game::MeleeAttackState::None;
    Game::RangedAttackState RangedAttackState = Game::RangedAttackState::None;
    Game::RangedWeaponType RangedWeaponType = Game::RangedWeaponType::None;
    Game::MeleeWeaponType MeleeWeaponType = Game::MeleeWeaponType::Hand;
    bool Aim = false;
    bool CanAttack = false;

    // Back to no attack: no aim, no strike, no melee or ranged state, no
    // ranged weapon, bare hands.
    void Clear() { *this = AttackState{}; }
};

}  // namespace Game
