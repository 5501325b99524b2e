/*
 * Gives derived weapons their default tuning, owner, cooldown clock and sounds. PerformAttack
 * writes the time that IsOnCooldown reads, but nothing here refuses an attack during the cooldown,
 * so the attacking code has to ask first.
 */
#include "weapons/Weapon.hpp"

#include "city/ragdoll/BodyPartDamageReciever.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/host/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"
#include "player/damage/HitEntity.hpp"
#include "world/sound/PointSoundManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::Weapon, "Game.Weapon", engine::Behaviour) {}

float Weapon::Now() { return engine::Engine::current().time().now(); }

void Weapon::SetWeaponOwner(HitEntity* newOwner) { weaponOwner = engine::Ref<HitEntity>(newOwner); }

void Weapon::onStart() {
    // Zero or less counts as not set, here and for the two values below; positive values are kept.
    if (AttackDistance <= 0.0f) {
        if (Archetype == WeaponArchetype::Melee) {
            AttackDistance = 1.0f;
        } else {
            const engine::Camera* camera = engine::Camera::main();
            AttackDistance = camera ? camera->farClipPlane : 1000.0f;
        }
    }
    if (Damage <= 0.0f) Damage = 1.0f;
    if (AttackDelay <= 0.0f) AttackDelay = 1.0f;
}

void Weapon::Init() {
    // A weapon held by a part of a body (a ragdoll's limb) credits the whole body.
    HitEntity* nearest = gameObject().getInParent<HitEntity>();
    weaponOwner = engine::Ref<HitEntity>(BodyPartDamageReciever::Rerouted(nearest));
}

void Weapon::Attack(HitEntity* owner) { (void)owner; }
void Weapon::Attack(HitEntity* owner, engine::Vec3 direction) { (void)owner, (void)direction; }
void Weapon::Attack(HitEntity* owner, HitEntity* victim) { (void)owner, (void)victim; }

// With AttackDelay 0.5 and the last attack at 10.0, the weapon is still cooling at 10.4 and ready
// at exactly 10.5.
bool Weapon::IsOnCooldown() const { return Now() - lastAttackTime < AttackDelay; }

void Weapon::PlaySound(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip) {
    if (source && clip) source->playOneShot(clip);
}

void Weapon::PlayHitSound(engine::Vec3 hitPosition) {
    if (!SoundHit) return;
    if (PointSoundManager* sounds = PointSoundManager::Instance()) sounds->Play3DSoundOnPoint(hitPosition, SoundHit);
}

void Weapon::PerformAttack() {
    // Stamped before the event, so a handler that asks IsOnCooldown already sees this attack.
    lastAttackTime = Now();
    PerformAttackEvent.raise(this);
}

void Weapon::remapReferences(const engine::CloneMap& map) {
    // The clips and the icon are shared pointers that a copy shares, so they need no mapping.
    for (engine::Ref<engine::GameObject>& o : WeaponObjects) o = map.map(o);
    weaponOwner = map.map(weaponOwner);
}

}  // namespace Game
