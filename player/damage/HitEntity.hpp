#pragma once
#include "engine/core/Ref.hpp"
#include "engine/event/Event.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "player/damage/DamageType.hpp"
#include "player/damage/Defence.hpp"
#include "player/damage/Faction.hpp"
#include "player/damage/HitEffectType.hpp"
#include "player/damage/WeaponNameList.hpp"
#include "player/stats/CharacterStat.hpp"

namespace engine {
class Collider;
}

namespace Game {

// The base of everything that can be hurt and can die: bodies, NPC statuses,
// ragdoll parts, drivers' and vehicles' statuses, bosses. All damage enters
// through OnHit; death, resurrection and the kill bookkeeping hang off it.
//
// Alive (Dead false) -> dead (OnDie) -> alive again only through Resurrect,
// Initialization or a subclass's pool hook. Set-up empties DiedEvent, so a
// death's listeners subscribe again after each set-up; the other events keep
// their subscribers.
class HitEntity : public engine::Behaviour {
    ENGINE_TYPE(HitEntity)

    // Damage after defence, and the attacker (nullptr for anonymous damage).
    using ApplyDamage = engine::Event<float, HitEntity*>;
    // Death and resurrection.
    using AliveStateChagedEvent = engine::Event<>;
    // The attacker of a hit (nullptr for anonymous damage).
    using HealthChagedEvent = engine::Event<HitEntity*>;

    Game::Faction Faction = Game::Faction::NoneFaction;
    engine::Ref<engine::Collider> MainCollider;
    HitEffectType HitEffect = HitEffectType::Blood;
    // Hits are recorded but change nothing.
    bool Immortal = false;
    // The last hit: its vector, its damage after defence, its attacker (reads
    // empty once the attacker is gone) and its type.
    engine::Vec3 LastHitVector;
    float LastDamage = 0.0f;
    engine::Ref<HitEntity> LastHitOwner;
    DamageType LastDamageType = DamageType::Instant;
    // Kept by the humanoid body's swimming logic and the water sensors.
    bool IsInWater = false;
    CharacterStat Health;
    bool Dead = false;
    // Set by the super kick on its victims so that the kill counter credits the ability.
    WeaponNameList KilledByAbillity = WeaponNameList::None;
    Game::Defence Defence;
    // Experience the player earns for killing this entity.
    float ExperienceForAKill = 100.0f;
    // Aim point for shooters, in the entity's local axes.
    engine::Vec3 NpcShootVectorOffset;
    // Raised on every hit of a mortal entity, zero damage included.
    HealthChagedEvent OnHitEvent;
    AliveStateChagedEvent DiedEvent;
    AliveStateChagedEvent ResurrectedEvent;
    bool IsDebug = false;
    // Raised after every hit of a mortal entity, with the damage after defence.
    ApplyDamage DamageEvent;

    HitEntity();
    HitEntity(const HitEntity&) = default;
    // The main collider of a copy is the copy's own.
    void remapReferences(const engine::CloneMap& map) override;

    // The aim offset in world axes: right * x + up * y + forward * z of the
    // entity's transform.
    engine::Vec3 NPCShootVectorOffset() const;
    // Stores the offset unchanged (local).
    void SetNPCShootVectorOffset(engine::Vec3 offset) { NpcShootVectorOffset = offset; }
    bool IsDead() const { return Dead; }

    // Reserves room for ten defence primitives.
    void onWake() override;

    // Set-up: clears Dead, drops every DiedEvent listener, refills health when
    // asked, registers with the entity registry when asked, and resets the
    // last damage type to Instant.
    virtual void Initialization(bool setUpHealth, bool registerIManager);
    // The humanoid body turns this into water damage; nothing here.
    virtual void Drowning(float waterHeight, float drowningDamageCounter);
    // Only while dead: refills health, clears Dead, registers when asked and
    // raises ResurrectedEvent.
    virtual void Resurrect(bool registerInManager);
    // A forced kill: an Instant hit of twice the current health (anonymous,
    // or by `lastHitOwner`), through defence, immortality and every hit event.
    virtual void Die();
    virtual void Die(HitEntity* lastHitOwner);
    // True when the damage is at least the current health.
    bool DeadByDamage(float damage) const;
    // The damage entry. Nothing for a dead entity. Defence takes away
    // max(0, multiplier - defenceReduction) of the damage, at most all of it;
    // the hit is recorded; unless immortal the damage goes to the player's
    // body armour or to health, the hit events are raised and an entity at
    // 0 health dies (unless the player's health kit saves it); the hit
    // effect plays in every case. A damage or reduction that is not a
    // number, or an infinite damage, is refused with a warning; a negative
    // damage counts as 0.
    virtual void OnHit(DamageType damageType, HitEntity* owner, float damage, engine::Vec3 hitPos,
                       engine::Vec3 hitVector, float defenceReduction);
    // Plays the hit effect at the position: sparks or blood.
    virtual void SpecifficEffect(engine::Vec3 hitPos);
    // Adds hp while alive and below the maximum. Always false.
    virtual bool OnHealthPickUp(float hp);
    // Calls OnDie (the entry the ragdoll wake-up uses to finish a body).
    virtual void OnDieEventCaller();
    // The death, once until set-up or resurrection: Dead, the registry's
    // bookkeeping, DiedEvent, then the kill game event.
    virtual void OnDie();

protected:
    // Whether this entity is the current player.
    bool IsCurrentPlayer() const;

private:
    // The health kit of the dying player: true when it saved the player.
    bool TryHealthKit(DamageType damageType);
};

}  // namespace Game
