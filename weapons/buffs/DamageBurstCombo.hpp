#pragma once
#include "weapons/buffs/BaseComboEffect.hpp"

namespace Game {

class Weapon;

// More damage for the linked weapon of the combo controller on this object:
// DamagePercentPerStack % of the damage it had at start per stack.
class DamageBurstCombo : public ComboManager::BaseComboEffect {
    ENGINE_TYPE(DamageBurstCombo)

    float DamagePercentPerStack = 10.0f;
    engine::Ref<Weapon> linkedWeapon;
    float originalDamage = 0.0f;

    DamageBurstCombo() = default;
    DamageBurstCombo(const DamageBurstCombo&) = default;

    void onStart() override;
    void AddStackEffect() override;
    void ClearStacksEffects() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    void SetWeaponDamage(float damage);
};

}  // namespace Game
