/*
 * Flies a pooled shot under physics from Init to its first accepted contact. Init stores the owner
 * and damage, works out the blast values and hangs the smoke trail on the object; physics then
 * moves it until onContactBegin deals the direct hit and calls onHit, which arms the blast and
 * ends in DeInit. The order matters, since DeInit clears currentOwner, which both the direct hit
 * and the blast read.
 */
#include "weapons/projectiles/BallisticProjectile.hpp"

#include "engine/physics/Rigidbody.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/body/Player.hpp"
#include "player/damage/HitEntity.hpp"
#include "player/stats/StatsList.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::BallisticProjectile, "Game.BallisticProjectile", Game::Projectile) {}

void BallisticProjectile::Init(HitEntity* owner, float explosionMaxDamage, float projectileDamage,
                               DamageType damageType, float damageReduction) {
    currentOwner = engine::Ref<HitEntity>(owner);
    HitDamageType = damageType;
    DefenceIgnorance = damageReduction;
    // -1 keeps the value the object already holds; any other number, 0 included, replaces it.
    if (explosionMaxDamage != -1.0f) ExplosionDamage = explosionMaxDamage;
    if (projectileDamage != -1.0f) ProjectileDamage = projectileDamage;
    // Worked out afresh from the unscaled fields at each launch, so the multipliers don't pile up
    // on a reused object: with ExplosionDamage 100 and a multiplier of 1.5 each launch gets 150,
    // not 225 on the second.
    finalExplosionDamage = ExplosionDamage;
    finalExplosionForce = ExplosionForce;
    if (auto* player = dynamic_cast<Player*>(owner)) {
        finalExplosionDamage *= player->stats.GetPlayerStat(StatsList::ExplosionDamageMult);
        finalExplosionForce *= player->stats.GetPlayerStat(StatsList::ExplosionForceMult);
    }
    if (!rigidBody) rigidBody = engine::Ref<engine::Rigidbody>(gameObject().get<engine::Rigidbody>());
    ShowTrail(true);
    AttachDetachedTrail();
}

void BallisticProjectile::AttachDetachedTrail() {
    const engine::GameObject* templ = DetachedTrail.get();
    if (!templ) return;
    GlobalComponent::PoolManager& pools = GlobalComponent::PoolManager::Instance();
    engine::GameObject& trail = pools.GetFromPool(*templ);
    trail.transform().setParent(&transform(), false);
    trail.transform().setLocalPosition(engine::Vec3::zero());
    trail.transform().setLocalRotation(engine::Quat::identity());
    if (auto* particles = trail.get<engine::ParticleSystem>()) particles->emission.enabled = true;
    // The lambda below holds a Ref and a copied number rather than the projectile itself, and
    // checks the Ref when it runs, so a trail destroyed meanwhile is skipped.
    const engine::Ref<engine::GameObject> trailRef(&trail);
    const float lifeTime = DetachedTrailLifeTime;
    // The trail stays behind where the projectile ended and fades out there.
    pools.AddBeforeReturnEvent(*this, [trailRef, lifeTime](engine::GameObject&) {
        engine::GameObject* t = trailRef.get();
        if (!t) return;
        t->transform().setParent(nullptr, true);
        auto* particles = t->get<engine::ParticleSystem>();
        if (particles) particles->emission.enabled = false;
        GlobalComponent::PoolManager& pm = GlobalComponent::PoolManager::Instance();
        // Left-over particles are cleared just before the trail goes back, so the next projectile
        // to carry it doesn't start with old smoke. Emission is switched on again in
        // AttachDetachedTrail.
        pm.AddBeforeReturnEvent(trailRef, [](engine::GameObject& g) {
            if (auto* p = g.get<engine::ParticleSystem>()) p->clear();
        });
        pm.ReturnToPoolWithDelay(trailRef, lifeTime);
    });
}

void BallisticProjectile::onContactBegin(const engine::Contact& contact) {
    if (!Flying()) return;
    engine::GameObject* other = contact.gameObject.get();
    HitEntity* touched = other ? other->getInParent<HitEntity>() : nullptr;
    if (touched) {
        // An owner that is gone reads as null, which turns the faction test off, and the shot then
        // strikes any entity.
        const HitEntity* owner = currentOwner.get();
        // The player's shots pass through the player's side.
        if (owner && owner->Faction == Faction::Player && touched->Faction == Faction::Player) return;
        HitTouched(touched, contact);
    }
    onHit();
}

void BallisticProjectile::HitTouched(HitEntity* touched, const engine::Contact& contact) {
    // A contact may carry no points; the hit is then placed at the projectile with a zero normal.
    const engine::Vec3 point = contact.contacts.empty() ? transform().position() : contact.contacts[0].point;
    const engine::Vec3 normal = contact.contacts.empty() ? engine::Vec3::zero() : contact.contacts[0].normal;
    touched->OnHit(HitDamageType, currentOwner.get(), ProjectileDamage, point, normal, DefenceIgnorance);
}

void BallisticProjectile::onHit() {
    ArmExplosion(transform().position(), currentOwner.get(), finalExplosionDamage, ExplosionRange, finalExplosionForce);
    DeInit();
}

void BallisticProjectile::StopBody() {
    if (engine::Rigidbody* body = rigidBody.get()) {
        body->setVelocity(engine::Vec3::zero());
        body->setAngularVelocity(engine::Vec3::zero());
    }
}

void BallisticProjectile::DeInit() {
    ShowTrail(false);
    StopBody();
    currentOwner = {};
    GlobalComponent::PoolManager::Instance().ReturnToPool(*this);
}

void BallisticProjectile::remapReferences(const engine::CloneMap& map) {
    Projectile::remapReferences(map);
    DetachedTrail = map.map(DetachedTrail);
    rigidBody = map.map(rigidBody);
    currentOwner = map.map(currentOwner);
}

}  // namespace Game
