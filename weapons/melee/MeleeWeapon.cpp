/*
 * Drives melee swings: picks an attack animation, times the damage window of its trigger and
 * scales both delay and animation lengths by the player's attack speed. MeleeAttack is called with
 * the state of the swing that began and starts two timers, one to open the trigger and one to
 * close it. The authored timings are saved in SetupUpgrades, and each change of speed is computed
 * from them.
 */
#include "weapons/melee/MeleeWeapon.hpp"

#include "city/EntityManager.hpp"
#include "engine/math/Random.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "player/body/Player.hpp"
#include "player/stats/StatsList.hpp"
#include "weapons/melee/MeleeDamageTrigger.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::MeleeWeapon, "Game.MeleeWeapon", Game::Weapon) {
    t.method("HitAlarm", &Game::MeleeWeapon::HitAlarm);
}

void MeleeWeapon::onStart() {
    Weapon::onStart();
    Archetype = WeaponArchetype::Melee;
    // For an owner that isn't a player the cast gives null, and the stat and alarm steps are then
    // skipped.
    HitEntity* owner = WeaponOwner() ? WeaponOwner() : gameObject().getInParent<HitEntity>();
    player = engine::Ref<Game::Player>(dynamic_cast<Game::Player*>(owner));
    SetupUpgrades();
}

void MeleeWeapon::SetupUpgrades() {
    // These are the bases for all later scaling, so they must be read while the timings are still
    // unscaled.
    baseDelay = AttackDelay;
    animationsLength.clear();
    for (const MeleeAnim& a : MeleeAnimations) animationsLength.push_back(a.AnimationLength);
    for (MeleeAnim& a : MeleeAnimations) {
        if (MeleeDamageTrigger* t = a.DamageTrigger.get()) {
            // Init comes first because it may have to find the collider that SetAttackStatus then
            // disables.
            t->Init(*this);
            t->SetAttackStatus(false);
        }
    }
    if (Game::Player* p = player.get()) {
        meleeWeaponPlayerAttackSpeed = p->stats.GetPlayerStat(StatsList::MeleeWeaponAttackSpeed);
        UpdateDelay(meleeWeaponPlayerAttackSpeed);
    }
}

void MeleeWeapon::UpdateDelay(float attackSpeed) {
    if (animationsLength.size() != MeleeAnimations.size() || attackSpeed <= 0.0f) return;
    // Dividing the saved bases keeps repeated updates from compounding: at speed 1.25 a base delay
    // of 1.0 becomes 0.8 and a length of 0.5 becomes 0.4, whatever was set before.
    AttackDelay = baseDelay / attackSpeed;
    for (std::size_t i = 0; i < MeleeAnimations.size(); ++i)
        MeleeAnimations[i].AnimationLength = animationsLength[i] / attackSpeed;
}

void MeleeWeapon::UpdateStats(Player& p) {
    const float s = p.stats.GetPlayerStat(StatsList::MeleeWeaponAttackSpeed);
    // Only a speed above the last applied one changes the timings.
    if (s <= meleeWeaponPlayerAttackSpeed) return;
    UpdateDelay(s);
    meleeWeaponPlayerAttackSpeed = s;
}

MeleeAttackState MeleeWeapon::GetMeleeAttackState() const {
    // Idle means that the cooldown is still running; None means that there is no animation to
    // choose.
    if (IsOnCooldown()) return MeleeAttackState::Idle;
    if (MeleeAnimations.empty()) return MeleeAttackState::None;
    const int i = engine::Random::global().range(0, static_cast<int>(MeleeAnimations.size()));
    return MeleeAnimations[static_cast<std::size_t>(i)].AnimationState;
}

void MeleeWeapon::Init() {
    Weapon::Init();
    DamageTriggerActivator(true);
}

void MeleeWeapon::DeInit() { DamageTriggerActivator(false); }

void MeleeWeapon::DamageTriggerActivator(bool activate) {
    for (MeleeAnim& a : MeleeAnimations) {
        MeleeDamageTrigger* t = a.DamageTrigger.get();
        if (!t) continue;
        if (activate) {
            t->gameObject().setActive(true);
            // An active trigger object still does no harm: its window stays closed until a swing
            // opens it.
            t->SetAttackStatus(false);
        } else {
            t->SetAttackStatus(false);
            t->gameObject().setActive(false);
        }
    }
}

void MeleeWeapon::MeleeAttack(int attackState) {
    if (!isActiveAndEnabled()) return;
    for (MeleeAnim& a : MeleeAnimations) {
        if (static_cast<int>(a.AnimationState) != attackState) continue;
        lastAttackTime = Now();
        // A length of 0.5 opens the window after 0.1 seconds and closes it after 0.5, so the first
        // fifth of the swing can't hurt.
        startRoutine(TriggerController(a.DamageTrigger, a.AnimationLength / 5.0f, true));
        startRoutine(TriggerController(a.DamageTrigger, a.AnimationLength, false));
        PerformAttackEvent.raise(this);
    }
}

void MeleeWeapon::HitAlarm() {
    if (Game::Player* p = player.get())
        EntityManager::Instance().OverallAlarm(p, nullptr, transform().position(), AlarmRange);
}

// The trigger is held by reference object and looked up only after the wait, since it may be gone
// by then.
engine::Routine MeleeWeapon::TriggerController(engine::Ref<MeleeDamageTrigger> trigger, float timer, bool status) {
    co_await engine::WaitSeconds{timer};
    if (MeleeDamageTrigger* t = trigger.get()) t->SetAttackStatus(status);
}

void MeleeWeapon::remapReferences(const engine::CloneMap& map) {
    Weapon::remapReferences(map);
    for (MeleeAnim& a : MeleeAnimations) a.DamageTrigger = map.map(a.DamageTrigger);
    player = map.map(player);
}

}  // namespace Game
