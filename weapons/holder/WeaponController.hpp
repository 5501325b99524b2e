#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "weapons/core/AttackTargetParameters.hpp"
#include "weapons/holder/WeaponSet.hpp"

namespace engine {
class AudioSource;
}

namespace Game {

class Player;

// The weapon holder of a character: a fixed set of slots, one current
// weapon, the queued attack, and the damage path: every hit the current
// weapon reports becomes OnHit of the victim, with the weapon's damage (times
// the player's melee damage stat for a player's melee weapon).
class WeaponController : public engine::Behaviour {
    ENGINE_TYPE(WeaponController)

    bool DebugLog = false;
    // Plays the current weapon's attack and reload sounds.
    engine::Ref<engine::AudioSource> AudioSource;
    // The body that holds the weapons; credited with every hit.
    engine::Ref<HitEntity> Owner;
    // An ordered list for list-based switching.
    std::vector<engine::Ref<Weapon>> Weapons;
    Game::WeaponSet WeaponSet;
    engine::Ref<Weapon> currentWeapon;
    int currentSlotIndex = 0;
    int currentWeaponIndex = 0;
    AttackTargetParameters attackTargetParameters;
    float meleeWeaponDamageMultipler = 1.0f;

    WeaponController() = default;
    WeaponController(const WeaponController&) = default;

    Weapon* CurrentWeapon() const { return currentWeapon.get(); }

    // Once, by the body's set-up: fists in hand, the owner found ("Can't find
    // owner!" when none), nothing queued.
    void Initialization();
    // Puts the current weapon's state away (its events and object stay).
    void Deinitialization();

    // Queue an attack when a weapon is current.
    void Attack();
    void Attack(HitEntity* entity);
    void Attack(engine::Vec3 direction);
    // Performs the queued attack; the queue is kept, so each later shooting
    // animation repeats it. Nothing without a current weapon.
    void AttackWithWeapon() { InvokedAttack(); }
    void InvokedAttack();
    // The melee animation hook: when the current weapon is a melee weapon,
    // its MeleeAttack with the animation's attack state.
    void MeleeWeaponAttack(int attackState);
    // Re-reads the player's melee stats: the damage multiplier, and the
    // attack speed of the melee weapon in slot 1. Nothing without a player or
    // in transformer form.
    void UpdatePlayerStats();

    // Makes the slot's weapon current (refused while locked); an empty slot
    // leaves no weapon in hand.
    void ChooseSlot(int slotIndex);
    // Makes the fists (the first slot of kind None) current, unless locked.
    void ActivateFists();
    static WeaponSlotTypes GetTargetSlot(const Weapon& incWeapon);
    bool WeaponSlotIsEmpty(int targetSlotIndex) const { return WeaponSet.SlotIsEmpty(targetSlotIndex); }
    void LockWeponSet() { WeaponSet.Locked = true; }
    void UnlockWeponSet() { WeaponSet.Locked = false; }
    void HideWeapon();
    void ShowWeapon();
    // A current ranged weapon with an empty magazine is refilled at once.
    void CheckReloadOnWakeUp();
    bool CheckIsThisWeaponControllerWeapon(const Weapon* weapon) const {
        return weapon && weapon == currentWeapon.get();
    }
    void Aim() {}
    void Hold() {}
    void LostCurrentWeapon() {}

    void remapReferences(const engine::CloneMap& map) override;

private:
    // Activates, initialises and wires the current weapon.
    void InitWeapon();
    // Clears the weapon's events, de-initialises and deactivates it.
    void DeInitWeapon(Weapon* weapon);
    void OnPerformAttack(Weapon* weapon);
    void OnInflictDamage(Weapon* weapon, HitEntity* owner, HitEntity* victim, engine::Vec3 hitPos,
                         engine::Vec3 hitVector, float defenceReduction);
    void OnRechargeStarted(Weapon* weapon);
    Player* player() const;
};

}  // namespace Game
