#pragma once
#include "economy/GameItem.hpp"
#include "engine/core/Ref.hpp"

namespace Game {

class Weapon;

// An item that gives a weapon. The largest weapon damage (up to DamageLimit)
// and the shortest attack delay over all weapon items are the full scale of
// the shop's damage and attack-speed bars.
class GameItemWeapon : public GameItem {
    ENGINE_TYPE(GameItemWeapon)

    static constexpr float DamageLimit = 300.0f;

    // The weapon template the item gives.
    engine::Ref<Game::Weapon> Weapon;

    // The bar scales of the running host; 0 until a weapon item was initialised
    // (for the delay, 0 means not yet set).
    static float& maxDamage();
    static float& minAttackDelay();

    GameItemWeapon() = default;
    GameItemWeapon(const GameItemWeapon&) = default;

    // Takes the weapon's damage into maxDamage (then capped at DamageLimit) and
    // its attack delay into minAttackDelay when that is unset or larger. An
    // item without a weapon is logged and changes nothing.
    void Init() override;
    // parametrs[0] is this item's weapon template.
    bool SameParametrWithOther(const std::vector<std::any>& parametrs) const override;
};

}  // namespace Game
