/*
 * Turns the first contact into a direct hit, a blast and a lasting area, then retires both
 * objects. LeaveArea must run before DeInit: it reads currentOwner and fills effectArea, and
 * DeInit clears the one and schedules the return of the other.
 */
#include "weapons/projectiles/EffectAreaProjectile.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/damage/HitEntity.hpp"
#include "weapons/areas/EffectArea.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::EffectAreaProjectile, "Game.EffectAreaProjectile", Game::BallisticProjectile) {}

void EffectAreaProjectile::onContactBegin(const engine::Contact& contact) {
    if (!Flying()) return;
    engine::GameObject* other = contact.gameObject.get();
    if (HitEntity* touched = other ? other->getInParent<HitEntity>() : nullptr) HitTouched(touched, contact);
    // The unscaled ExplosionDamage is passed, not finalExplosionDamage, and with no force given
    // the explosion keeps its own.
    ArmExplosion(transform().position(), currentOwner.get(), ExplosionDamage, ExplosionRange);
    LeaveArea(contact.impulse);
    DeInit();
}

void EffectAreaProjectile::LeaveArea(engine::Vec3 impulse) {
    const engine::GameObject* templ = AreaEffectPrefab.get();
    // Without a template effectArea stays empty, so DeInit returns just the projectile.
    if (!templ) {
        engine::log::error("EffectAreaProjectile " + std::string(gameObject().name()) + " has no area", this);
        return;
    }
    const engine::Vec3 at = transform().position();
    const engine::Quat facing = engine::Quat::lookRotation(engine::Vec3::zero() - at, impulse.normalized());
    engine::GameObject& area = GlobalComponent::PoolManager::Instance().GetFromPool(*templ, at, facing);
    effectArea = engine::Ref<engine::GameObject>(&area);
    effectAreaScript = engine::Ref<EffectArea>(area.get<EffectArea>());
    if (EffectArea* script = effectAreaScript.get()) script->Activate(currentOwner.get());
}

void EffectAreaProjectile::DeInit() {
    ShowTrail(false);
    StopBody();
    currentOwner = {};
    GlobalComponent::PoolManager& pools = GlobalComponent::PoolManager::Instance();
    if (effectArea) {
        const EffectArea* script = effectAreaScript.get();
        // A delay of 5 and an EffectDuration of 10 keep the area for 15 seconds; an object without
        // an EffectArea gets the delay alone.
        pools.ReturnToPoolWithDelay(effectArea, ReturnToPoolDelay + (script ? script->EffectDuration : 0.0f));
        // Forgotten here so that a later flight of this pooled projectile can't return the same
        // area a second time.
        effectArea = {};
        effectAreaScript = {};
    }
    pools.ReturnToPool(*this);
}

void EffectAreaProjectile::remapReferences(const engine::CloneMap& map) {
    BallisticProjectile::remapReferences(map);
    AreaEffectPrefab = map.map(AreaEffectPrefab);
    effectArea = map.map(effectArea);
    effectAreaScript = map.map(effectAreaScript);
}

}  // namespace Game
