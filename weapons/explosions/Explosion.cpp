#include "weapons/explosions/Explosion.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/damage/HitEntity.hpp"
#include "weapons/explosions/ExplosionSFX.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::Explosion, "Game.Explosion", Game::Effect) {}

void Explosion::Init(HitEntity* initiator, std::span<engine::GameObject* const> ignored) {
    Init(initiator, MaxDamage, ExplosionRange, ignored);
}

void Explosion::Init(HitEntity* initiator, float maxDamage, float explosionRange, float explosionForce,
                     std::span<engine::GameObject* const> ignored) {
    MaxForce = explosionForce;
    Init(initiator, maxDamage, explosionRange, ignored);
}

void Explosion::Init(HitEntity* initiator, float maxDamage, float explosionRange,
                     std::span<engine::GameObject* const> ignored) {
    explosionInitiator = engine::Ref<HitEntity>(initiator);
    currentMaxDamage = maxDamage;
    MaxDamage = maxDamage;
    ExplosionRange = explosionRange;
    if (ExplosionSFX* sfx = ExplosionSFX::Instance()) sfx->Emit(transform().position(), ExplosionFxPrefab.get());
    Explode(ignored);
    GlobalComponent::PoolManager::Instance().ReturnToPool(*this);
}

bool Explosion::TargetIsBlocked(engine::Vec3 targetPos) const {
    return engine::physics().segmentCast(transform().position(), targetPos, ExplosionBlockerLayerMask).has_value();
}

bool Explosion::IsIgnored(const engine::GameObject& o, std::span<engine::GameObject* const> ignored) {
    for (const engine::GameObject* at = &o; at; at = at->parent())
        for (const engine::GameObject* i : ignored)
            if (i == at) return true;
    return false;
}

void Explosion::Explode(std::span<engine::GameObject* const> ignored) {
    explodedEntities.reserve(MaxColliders);
    explodedRagdollStatus.reserve(MaxColliders);
    const int n = engine::physics().overlapSphereInto(found, transform().position(), ExplosionRange, AffectedLayerMask);
    for (int i = 0; i < n; ++i) {
        engine::Collider* c = found[static_cast<std::size_t>(i)].get();
        if (c && !IsIgnored(c->gameObject(), ignored)) ProcessCollider(*c);
        found[static_cast<std::size_t>(i)] = {};
    }
    explodedEntities.clear();
    explodedRagdollStatus.clear();
}

void Explosion::ProcessCollider(engine::Collider& collider) {
    const engine::Vec3 centre = transform().position();
    currentTargetPos = collider.closestPointOnBounds(centre);
    const engine::Vec3 toTarget = currentTargetPos - centre;
    currentDistance = toTarget.magnitude();
    currentDirection = currentDistance > 0.0f ? toTarget / currentDistance : engine::Vec3{};
    const float falloff = ExplosionRange > 0.0f ? 1.0f - currentDistance / ExplosionRange : 0.0f;
    currentForce = MaxForce * falloff;
    currentDamage = currentMaxDamage * falloff;
    switch (Classify(collider)) {
        case ExplodableTypes::HitEntity: StrikeEntity(collider.gameObject().getInParent<HitEntity>()); break;
        default: break;
    }
}

// Static props, body-part and ragdoll receivers and ragdoll bones are not in
// the game yet; every other collider of a damageable entity is that entity.
ExplodableTypes Explosion::Classify(const engine::Collider& collider) const {
    if (collider.gameObject().getInParent<HitEntity>()) return ExplodableTypes::HitEntity;
    return ExplodableTypes::None;
}

void Explosion::StrikeEntity(HitEntity* entity) {
    if (!entity || !entity->isActiveAndEnabled()) return;
    for (const engine::Ref<HitEntity>& e : explodedEntities)
        if (e.get() == entity) return;
    if (TargetIsBlocked(currentTargetPos)) return;
    entity->OnHit(DamageType, explosionInitiator.get(), currentDamage, currentTargetPos, currentDirection, 0.0f);
    explodedEntities.emplace_back(entity);
    // Knocking bodies down and pushing vehicles and ragdolls waits for those
    // kinds (humans, NPC statuses, ragdolls, vehicle statuses).
}

void Explosion::remapReferences(const engine::CloneMap& map) {
    Effect::remapReferences(map);
    ExplosionFxPrefab = map.map(ExplosionFxPrefab);
    explosionInitiator = map.map(explosionInitiator);
    for (engine::Ref<HitEntity>& e : explodedEntities) e = map.map(e);
    for (engine::Ref<HitEntity>& e : explodedRagdollStatus) e = map.map(e);
}

}  // namespace Game
