#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "weapons/core/AttackTargetParameters.hpp"
#include "weapons/holder/WeaponSet.hpp"

namespace engine {
class AudioSource;
class Image;
class Text;
}  // namespace engine

namespace Game {

class GameItemWeapon;
class Player;
class RangedWeapon;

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
    // The HUD's ammunition counter; required when the owner is the player.
    engine::Ref<engine::Text> AmmoText;
    // The HUD's icon of the current weapon; optional.
    engine::Ref<engine::Image> WeaponImage;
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
    // owner!" when none; "AmmoText is not set" for the player without a HUD
    // counter), a sound controller on the object marked as an in-game sound,
    // nothing queued, and the exit to the menu listened to.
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
    // Puts the item's weapon into the slot: a new pooled instance of its
    // template under the slot's placeholder, inactive; the slot's loadout
    // entry becomes the item's ID, stored unless temporary (a weapon lent for
    // a quest, which also never runs out of ammunition). Equipping into the
    // current slot puts the fists in hand first. Returns the ID the loadout
    // held for the slot before (0 when none), or -1 when refused (locked set,
    // slot index out of range).
    int EquipWeapon(const GameItemWeapon& weaponItem, int slotIndex, bool temporary);
    // Empties the slot (the fists in hand first when it is current) and
    // stores 0 under its loadout key; refused while locked or out of range.
    void UnEquipWeapon(int slotIndex);
    static WeaponSlotTypes GetTargetSlot(const Weapon& incWeapon);
    bool WeaponSlotIsEmpty(int targetSlotIndex) const { return WeaponSet.SlotIsEmpty(targetSlotIndex); }
    void LockWeponSet() { WeaponSet.Locked = true; }
    void UnlockWeponSet() { WeaponSet.Locked = false; }
    void HideWeapon();
    void ShowWeapon();
    // The HUD counter shows the current (or the given) ranged weapon's ammo
    // text; only for the player's holder with a counter.
    void UpdateAmmoText();
    void UpdateAmmoText(const RangedWeapon& weapon);
    // A current ranged weapon with an empty magazine is refilled at once.
    void CheckReloadOnWakeUp();
    bool CheckIsThisWeaponControllerWeapon(const Weapon* weapon) const {
        return weapon && weapon == currentWeapon.get();
    }
    // List-based switching over Weapons: to the next (right) or previous
    // listed weapon, wrapping; nothing with fewer than 2.
    void SwitchWeapon(bool right);
    // Puts the current weapon away and makes entry index (modulo the count) current.
    void InitWeapon(int index);
    // The entry index modulo the count; nullptr for an empty list.
    Weapon* GetWeapon(int index) const;
    // The first entry whose object is named `name`, else entry 0.
    Weapon* GetWeapon(std::string_view name) const;
    // With at least 2 listed: makes current the first entry of the archetype
    // (a ranged one only with ammunition left); whether one was found.
    bool ActivateWeaponByType(WeaponArchetype archetype);
    void AddWeaponInList(Weapon* weapon);
    // Switches to a melee weapon first, then takes the weapon off the list.
    void RemoveWeaponFromList(Weapon* weapon);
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
    void OnAmmoChanged(Weapon* weapon);
    // Leaving the game for the menu puts the default hero's weapon state away.
    void OnExitInMenu();
    void SetAmmoTextShown(bool shown);
    Player* player() const;
};

}  // namespace Game
