#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/event/Event.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "player/damage/DamageType.hpp"
#include "player/damage/HitEntity.hpp"
#include "player/damage/WeaponNameList.hpp"
#include "weapons/AmmoTypes.hpp"
#include "weapons/core/WeaponKinds.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Sprite;
}  // namespace engine

namespace Game {

// The base of every weapon: the hero's fists, melee weapons and firearms, the
// NPCs' weapons and the guns on vehicles. A component on the weapon's object.
//
// A weapon never decides who takes damage: each victim it finds is handed to
// its holder through InflictDamageEvent, and the holder turns it into OnHit.
// A holder assigns its handlers to the two events when it makes the weapon
// current and clears them when it puts the weapon away.
class Weapon : public engine::Behaviour {
    ENGINE_TYPE(Weapon)

    using AttackEvent = engine::Event<Weapon*>;
    // weapon, owner, victim, hit position, unit hit vector, defence reduction.
    using DamageEvent = engine::Event<Weapon*, HitEntity*, HitEntity*, engine::Vec3, engine::Vec3, float>;

    bool DebugLog = false;
    WeaponArchetype Archetype = WeaponArchetype::Ranged;
    WeaponTypes Type = WeaponTypes::None;
    // The ammunition the weapon uses; None for weapons without ammunition.
    AmmoTypes AmmoType = AmmoTypes::None;
    // The weapon model; the kill combos count kills per model.
    WeaponNameList WeaponNameInList = WeaponNameList::None;
    // Shown on the combo meter; may be empty.
    std::string Name;
    // Maximum reach of a shot, metres.
    float AttackDistance = 0.0f;
    // Damage of one hit before the holder's multiplier and the victim's defence.
    float Damage = 0.0f;
    DamageType WeaponDamageType = DamageType::Bullet;
    // The defence reduction handed with every hit, 0..1.
    float DefenceIgnorence = 0.0f;
    // Minimum time between two attacks, in seconds.
    float AttackDelay = 0.0f;
    std::shared_ptr<engine::AudioClip> SoundAttack;
    std::shared_ptr<engine::AudioClip> SoundHit;
    // The weapon's icon on the HUD and on the weapon-slot buttons.
    std::shared_ptr<engine::Sprite> image;
    // The visible parts of the weapon; big guns hide and show them.
    std::vector<engine::Ref<engine::GameObject>> WeaponObjects;
    // Read by the character's aiming: x to the right, y up.
    engine::Vec2 AimOffset;
    // Game time of the last performed attack; 0 makes a new weapon ready at once.
    float lastAttackTime = 0.0f;
    // Raised once for each performed attack, before any hit of it.
    AttackEvent PerformAttackEvent;
    // Raised once for each victim an attack hits.
    DamageEvent InflictDamageEvent;

    Weapon() = default;
    Weapon(const Weapon&) = default;

    HitEntity* WeaponOwner() const { return weaponOwner.get(); }
    // Vehicle guns credit their driver with it.
    void SetWeaponOwner(HitEntity* newOwner);

    // Fills in missing tuning: reach (the game camera's far clip for ranged
    // and grenade weapons, 1 m for melee), damage 1, delay 1 s.
    void onStart() override;
    // Called by a holder when it makes the weapon current: the owner is the
    // nearest HitEntity on the weapon's object or above it.
    virtual void Init();
    // Called by a holder when it puts the weapon away.
    virtual void DeInit() {}
    // One attack each, in the ways of AttackMethod Attack, AttackByDirection
    // and AttackEntity. A plain weapon has no attack of its own and does nothing.
    virtual void Attack(HitEntity* owner);
    virtual void Attack(HitEntity* owner, engine::Vec3 direction);
    virtual void Attack(HitEntity* owner, HitEntity* victim);

    // Less than AttackDelay has passed since the last attack.
    bool IsOnCooldown() const;

    // Plays the clip once on the source; nothing when either is missing.
    static void PlaySound(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip);
    void PlayAttackSound(engine::AudioSource* source) { PlaySound(source, SoundAttack); }
    // SoundHit as a positional one-shot at the hit point, through the scene's
    // point-sound player; nothing without a clip.
    void PlayHitSound(engine::Vec3 hitPosition);

    void remapReferences(const engine::CloneMap& map) override;

protected:
    // Sets lastAttackTime and raises PerformAttackEvent.
    void PerformAttack();
    static float Now();

    engine::Ref<HitEntity> weaponOwner;
};

}  // namespace Game
