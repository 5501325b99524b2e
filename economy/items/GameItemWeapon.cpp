/*
 * Each weapon item widens two shared bar scales in Init, so the scales are complete only after the
 * last weapon item has been initialised. They live in a HostValue and start again from zero when
 * the running host changes.
 */
#include "economy/items/GameItemWeapon.hpp"

#include <algorithm>

#include "economy/items/HostValue.hpp"
#include "economy/items/ItemParameters.hpp"
#include "engine/core/Log.hpp"
#include "weapons/Weapon.hpp"

namespace Game {
namespace {

struct BarScales {
    float maxDamage = 0.0f;
    float minAttackDelay = 0.0f;
};

HostValue<BarScales>& scales() {
    static HostValue<BarScales> value;
    return value;
}

}  // namespace

ENGINE_REGISTER_TYPE(Game::GameItemWeapon, "Game.GameItemWeapon", Game::GameItem) {}

float& GameItemWeapon::maxDamage() { return scales().Get().maxDamage; }

float& GameItemWeapon::minAttackDelay() { return scales().Get().minAttackDelay; }

void GameItemWeapon::Init() {
    const Game::Weapon* weapon = Weapon.get();
    if (!weapon) {
        engine::log::warning("GameItemWeapon: the item " + std::to_string(ID) + " has no weapon", this);
        return;
    }
    float& damage = maxDamage();
    // The cap comes after the maximum: a stored 120 and a weapon of 450 give 300.
    damage = std::min(std::max(damage, weapon->Damage), DamageLimit);
    float& delay = minAttackDelay();
    // Zero means unset here; without that test no positive delay could replace it.
    if (delay == 0.0f || delay > weapon->AttackDelay) delay = weapon->AttackDelay;
}

bool GameItemWeapon::SameParametrWithOther(const std::vector<std::any>& parametrs) const {
    const Game::Weapon* key = ItemParameters::Object<Game::Weapon>(parametrs, 0);
    // Without the key test, a missing key would match an item that has no weapon.
    return key && key == Weapon.get();
}

}  // namespace Game
