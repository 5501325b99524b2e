/*
 * Turns combo counts into running buffs. At start it subscribes to one of the manager's two combo
 * events, and from then on each event runs OnCombo, which updates the meter and starts the effects
 * whose threshold is reached. comboAllowed and stopCDTime form the block shared by OnCombo,
 * DisallowCombo and onUpdate: the first two set it, the last lifts it. The player's death or a
 * vehicle change stops the effects but leaves the block and the counts alone.
 */
#include "weapons/combos/SpecialWeaponComboController.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerDieManager.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "weapons/Weapon.hpp"
#include "weapons/buffs/BaseComboEffect.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::SpecialWeaponComboController, "Game.SpecialWeaponComboController", engine::Behaviour) {}

namespace {
float now() { return engine::Engine::current().time().now(); }
}  // namespace

void SpecialWeaponComboController::onStart() {
    if (ComboManager* m = ComboManager::Instance()) {
        manager_ = engine::Ref<ComboManager>(m);
        (WeaponDependent ? m->WeaponComboEvent : m->OverallComboEvent)
            .add(*this, &SpecialWeaponComboController::OnCombo);
    }
    // A linked weapon set beforehand wins; otherwise the Weapon on this same object is taken.
    if (WeaponDependent && !LinkedWeapon) {
        LinkedWeapon = engine::Ref<Weapon>(gameObject().get<Weapon>());
        if (!LinkedWeapon) {
            // stopCDTime is not set here, so onUpdate does not lift this block by itself.
            comboAllowed = false;
            if (DebugLog) engine::log::error("Не выставленно комбо-оружие! Комбо заблокированно!", this);
        }
    }
    if (PlayerDieManager* deaths = PlayerDieManager::Instance())
        deaths->PlayerDiedEvent.add(*this, &SpecialWeaponComboController::OnPlayerDie);
    if (Player* p = PlayerInteractionsManager::CurrentPlayer())
        p->PlayerGetInOutVehicleEvent.add(*this, &SpecialWeaponComboController::OnPlayerEnterVehicle);
}

void SpecialWeaponComboController::onDestroy() {
    // Removes the handler from both events, so the cleanup does not depend on WeaponDependent
    // still having the value it had at start.
    if (ComboManager* m = manager_.get()) {
        m->WeaponComboEvent.remove(*this, &SpecialWeaponComboController::OnCombo);
        m->OverallComboEvent.remove(*this, &SpecialWeaponComboController::OnCombo);
    }
}

void SpecialWeaponComboController::OnCombo(const ComboManager::ComboInfo& comboInfo) {
    ComboManager* m = manager_.get();
    const Weapon* linked = LinkedWeapon.get();
    // With WeaponDependent set, a match requires a linked weapon; the name lookup after the guard
    // relies on this when it dereferences linked.
    const bool matches = !WeaponDependent || (linked && comboInfo.WeaponNameInList == linked->WeaponNameInList);
    if (!(comboAllowed && matches)) {
        if (m) m->UpdateComboMeter(0, {}, true);
        return;
    }
    std::string name;
    if (WeaponDependent)
        name = !linked->Name.empty() ? linked->Name : std::string(GlobalComponent::EnumName(linked->WeaponNameInList));
    else name = std::string(GlobalComponent::EnumName(comboInfo.WeaponNameInList));
    if (DebugLog)
        engine::log::info("X" + std::to_string(comboInfo.ComboMultiplier) + " COMBO with " + name + "!", this);
    if (m) m->UpdateComboMeter(comboInfo.ComboMultiplier, name, false);
    for (const ComboEffectTrigger& trigger : comboEffectTriggers) {
        // Thresholds are minimums, and the list needs no order: at count 5, triggers of 3 and 5
        // both fire and one of 8 is skipped. A trigger of 3 fires again at counts 4, 5 and so on.
        if (trigger.ComboTriggerMultiplier > comboInfo.ComboMultiplier) continue;
        for (const engine::Ref<ComboManager::BaseComboEffect>& ref : trigger.ComboEffects) {
            ComboManager::BaseComboEffect* effect = ref.get();
            if (!effect) continue;
            if (effect->IsFinisher) {
                // Stopping comes before the finisher's own StartEffect, since the finisher is in
                // the same lists and would otherwise be stopped too. The block takes hold from the
                // next OnCombo; this loop still runs to its end.
                StopAllEffects();
                stopCDTime = now() + effect->EffectDuration;
                comboAllowed = false;
            }
            effect->StartEffect(comboInfo);
        }
    }
}

void SpecialWeaponComboController::onUpdate() {
    // An end time of 0 means no timed block, so the reset below runs once per block, not every
    // frame.
    if (stopCDTime == 0.0f || now() < stopCDTime) return;
    stopCDTime = 0.0f;
    comboAllowed = true;
    if (ComboManager* m = manager_.get()) {
        // Only the weapon combo is emptied; the overall count carries on.
        m->ResetWeaponCombo();
        m->UpdateComboMeter(0, {}, true);
    }
}

// Replaces the end time of a block already running: one due to end at 20, followed by a call with
// 2 at time 12, ends at 14. Running effects are not stopped.
void SpecialWeaponComboController::DisallowCombo(float cooldown) {
    stopCDTime = now() + cooldown;
    comboAllowed = false;
}

void SpecialWeaponComboController::StopAllEffects() {
    for (const ComboEffectTrigger& trigger : comboEffectTriggers)
        for (const engine::Ref<ComboManager::BaseComboEffect>& ref : trigger.ComboEffects)
            if (ComboManager::BaseComboEffect* effect = ref.get()) effect->StopEffect();
}

void SpecialWeaponComboController::OnPlayerDie(float deathTime) {
    (void)deathTime;
    StopAllEffects();
}

// Runs for getting in and getting out alike.
void SpecialWeaponComboController::OnPlayerEnterVehicle(bool isIn) {
    (void)isIn;
    StopAllEffects();
}

void SpecialWeaponComboController::remapReferences(const engine::CloneMap& map) {
    LinkedWeapon = map.map(LinkedWeapon);
    for (ComboEffectTrigger& trigger : comboEffectTriggers)
        for (engine::Ref<ComboManager::BaseComboEffect>& effect : trigger.ComboEffects) effect = map.map(effect);
    manager_ = map.map(manager_);
}

}  // namespace Game
