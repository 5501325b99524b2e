#include "weapons/holder/WeaponController.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "player/body/Player.hpp"
#include "player/stats/StatsList.hpp"
#include "weapons/melee/MeleeWeapon.hpp"
#include "weapons/ranged/RangedWeapon.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::WeaponController, "Game.WeaponController", engine::Behaviour) {
    t.method("AttackWithWeapon", &Game::WeaponController::AttackWithWeapon);
    t.method("ActivateFists", &Game::WeaponController::ActivateFists);
}

Player* WeaponController::player() const { return gameObject().get<Player>(); }

void WeaponController::Initialization() {
    ActivateFists();
    Owner = engine::Ref<HitEntity>(gameObject().get<HitEntity>());
    if (!Owner) engine::log::error("Can't find owner!", this);
    attackTargetParameters.AttackMethod = AttackMethod::None;
}

void WeaponController::Deinitialization() {
    if (Weapon* w = currentWeapon.get()) w->DeInit();
}

void WeaponController::Attack() {
    if (!currentWeapon) return;
    attackTargetParameters.AttackMethod = AttackMethod::Attack;
}

void WeaponController::Attack(HitEntity* entity) {
    if (!currentWeapon) return;
    attackTargetParameters.AttackMethod = AttackMethod::AttackEntity;
    attackTargetParameters.Victim = engine::Ref<HitEntity>(entity);
}

void WeaponController::Attack(engine::Vec3 direction) {
    if (!currentWeapon) return;
    attackTargetParameters.AttackMethod = AttackMethod::AttackByDirection;
    attackTargetParameters.Direction = direction;
}

void WeaponController::InvokedAttack() {
    Weapon* w = currentWeapon.get();
    if (!w) return;
    switch (attackTargetParameters.AttackMethod) {
        case AttackMethod::Attack: w->Attack(Owner.get()); break;
        case AttackMethod::AttackByDirection: w->Attack(Owner.get(), attackTargetParameters.Direction); break;
        case AttackMethod::AttackEntity: w->Attack(Owner.get(), attackTargetParameters.Victim.get()); break;
        default: engine::log::error("Unsupported attack method!", this); break;
    }
}

void WeaponController::MeleeWeaponAttack(int attackState) {
    if (auto* melee = dynamic_cast<MeleeWeapon*>(currentWeapon.get())) melee->MeleeAttack(attackState);
}

void WeaponController::UpdatePlayerStats() {
    Player* p = player();
    if (!p || p->IsTransformer) return;
    meleeWeaponDamageMultipler = p->stats.GetPlayerStat(StatsList::MeleeWeaponDamage);
    if (WeaponSet.Slots.size() > 1)
        if (auto* melee = dynamic_cast<MeleeWeapon*>(WeaponSet.Slots[1].WeaponInstance.get())) melee->UpdateStats(*p);
}

void WeaponController::InitWeapon() {
    Weapon* w = currentWeapon.get();
    if (!w) return;
    w->gameObject().setActive(true);
    w->Init();
    w->PerformAttackEvent.assign(*this, &WeaponController::OnPerformAttack);
    w->InflictDamageEvent.assign(*this, &WeaponController::OnInflictDamage);
    if (auto* ranged = dynamic_cast<RangedWeapon*>(w); ranged && ranged->EnergyCost == 0.0f)
        ranged->RechargeStartedEvent.assign(*this, &WeaponController::OnRechargeStarted);
}

void WeaponController::DeInitWeapon(Weapon* weapon) {
    if (!weapon) return;
    weapon->PerformAttackEvent.clear();
    weapon->InflictDamageEvent.clear();
    weapon->DeInit();
    weapon->gameObject().setActive(false);
}

void WeaponController::ActivateFists() {
    if (WeaponSet.Locked) {
        InitWeapon();
        return;
    }
    DeInitWeapon(currentWeapon.get());
    const WeaponSlot* fists = WeaponSet.GetFirstSlotOfType(WeaponSlotTypes::None);
    currentWeapon = fists ? fists->WeaponInstance : engine::Ref<Weapon>();
    InitWeapon();
}

void WeaponController::ChooseSlot(int slotIndex) {
    if (WeaponSet.Locked || slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= WeaponSet.Slots.size()) return;
    DeInitWeapon(currentWeapon.get());
    currentWeapon = WeaponSet.Slots[static_cast<std::size_t>(slotIndex)].WeaponInstance;
    InitWeapon();
    currentSlotIndex = slotIndex;
}

WeaponSlotTypes WeaponController::GetTargetSlot(const Weapon& incWeapon) {
    switch (incWeapon.Type) {
        case WeaponTypes::None: return WeaponSlotTypes::None;
        case WeaponTypes::Melee: return WeaponSlotTypes::Melee;
        case WeaponTypes::Pistol: return WeaponSlotTypes::Additional;
        case WeaponTypes::Rifle: return WeaponSlotTypes::Main;
        case WeaponTypes::Heavy: return WeaponSlotTypes::Heavy;
        case WeaponTypes::Shotgun: return WeaponSlotTypes::Main;
        case WeaponTypes::SMG: return WeaponSlotTypes::Additional;
    }
    return WeaponSlotTypes::Universal;
}

void WeaponController::HideWeapon() {
    if (Weapon* w = currentWeapon.get()) w->gameObject().setActive(false);
}

void WeaponController::ShowWeapon() {
    if (Weapon* w = currentWeapon.get()) w->gameObject().setActive(true);
}

void WeaponController::CheckReloadOnWakeUp() {
    if (auto* ranged = dynamic_cast<RangedWeapon*>(currentWeapon.get()); ranged && ranged->IsCartridgeEmpty())
        ranged->RechargeFinish();
}

void WeaponController::OnPerformAttack(Weapon* weapon) { weapon->PlayAttackSound(AudioSource.get()); }

void WeaponController::OnRechargeStarted(Weapon* weapon) {
    if (auto* ranged = dynamic_cast<RangedWeapon*>(weapon)) ranged->PlayRechargeSound(AudioSource.get());
}

void WeaponController::OnInflictDamage(Weapon* weapon, HitEntity* owner, HitEntity* victim, engine::Vec3 hitPos,
                                       engine::Vec3 hitVector, float defenceReduction) {
    if (!victim) return;
    const float multiplier =
        player() && weapon->Archetype == WeaponArchetype::Melee ? meleeWeaponDamageMultipler : 1.0f;
    victim->OnHit(weapon->WeaponDamageType, owner, weapon->Damage * multiplier, hitPos, hitVector, defenceReduction);
}

void WeaponController::remapReferences(const engine::CloneMap& map) {
    AudioSource = map.map(AudioSource);
    Owner = map.map(Owner);
    for (engine::Ref<Weapon>& w : Weapons) w = map.map(w);
    for (WeaponSlot& s : WeaponSet.Slots) {
        s.WeaponPrefab = map.map(s.WeaponPrefab);
        s.WeaponInstance = map.map(s.WeaponInstance);
        s.Placeholder = map.map(s.Placeholder);
    }
    currentWeapon = map.map(currentWeapon);
    attackTargetParameters.Victim = map.map(attackTargetParameters.Victim);
}

}  // namespace Game
