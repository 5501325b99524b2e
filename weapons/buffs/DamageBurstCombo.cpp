/*
 * Remembers the linked weapon's damage at start, writes a raised value for each added stack and
 * puts the remembered one back when the stacks go.
 */
#include "weapons/buffs/DamageBurstCombo.hpp"

#include "engine/scene/GameObject.hpp"
#include "weapons/combos/SpecialWeaponComboController.hpp"
#include "weapons/melee/MeleeWeapon.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::DamageBurstCombo, "Game.DamageBurstCombo", Game::ComboManager::BaseComboEffect) {}

void DamageBurstCombo::onStart() {
    BaseComboEffect::onStart();
    // The weapon must be known before its damage is read; without a controller on this object
    // linkedWeapon keeps the value it had.
    if (const auto* controller = gameObject().get<SpecialWeaponComboController>())
        linkedWeapon = controller->LinkedWeapon;
    if (const Weapon* w = linkedWeapon.get()) originalDamage = w->Damage;
}

void DamageBurstCombo::SetWeaponDamage(float damage) {
    Weapon* w = linkedWeapon.get();
    if (!w) return;
    // A melee weapon takes its damage through its own setter, other weapons through the plain
    // field.
    if (auto* melee = dynamic_cast<MeleeWeapon*>(w)) melee->SetDamage(damage);
    else w->Damage = damage;
}

void DamageBurstCombo::AddStackEffect() {
    // Worked out from the start's damage, so stacks add up and do not compound: 20 damage at 10 %
    // with 3 stacks gives 20 + 6 = 26.
    SetWeaponDamage(originalDamage + DamagePercentPerStack * originalDamage * static_cast<float>(currStacks) / 100.0f);
}

void DamageBurstCombo::ClearStacksEffects() { SetWeaponDamage(originalDamage); }

void DamageBurstCombo::remapReferences(const engine::CloneMap& map) {
    BaseComboEffect::remapReferences(map);
    linkedWeapon = map.map(linkedWeapon);
}

}  // namespace Game
