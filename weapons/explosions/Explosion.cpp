/*
 * Runs a whole blast inside one Init call. Init stores the settings, asks the effect player for
 * sound and particles, and Explode gathers the colliders in range. ProcessCollider works out
 * distance, direction, damage and force for one collider into the current... fields, then picks a
 * treatment through Classify. StrikeEntity and PushBody read those fields, so they are only
 * meaningful while that collider is being processed. The two struck lists live for one blast and
 * are emptied at its end, because the object is pooled and used again.
 */
#include "weapons/explosions/Explosion.hpp"

#include <algorithm>

#include "city/npc/HumanoidStatusNPC.hpp"
#include "city/ragdoll/BodyPartDamageReciever.hpp"
#include "city/ragdoll/RagdollDamageReciever.hpp"
#include "city/ragdoll/RagdollMark.hpp"
#include "city/ragdoll/RagdollStatus.hpp"
#include "city/ragdoll/RagdollWakeUper.hpp"
#include "engine/math/Random.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/body/Human.hpp"
#include "player/damage/HitEntity.hpp"
#include "vehicles/DrivableVehicle.hpp"
#include "vehicles/VehicleStatus.hpp"
#include "weapons/explosions/ExplosionSFX.hpp"
#include "world/props/PseudoDynamicObject.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::Explosion, "Game.Explosion", Game::Effect) {}

void Explosion::Init(HitEntity* initiator, std::span<engine::GameObject* const> ignored) {
    Init(initiator, MaxDamage, ExplosionRange, ignored);
}

void Explosion::Init(HitEntity* initiator, float maxDamage, float explosionRange, float explosionForce,
                     std::span<engine::GameObject* const> ignored) {
    // Set before the next call, because the blast has already run to its end when that call
    // returns.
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
    // Comes last: Explode needs this object's position and fields, and once returned the object
    // can be handed out for another blast.
    GlobalComponent::PoolManager::Instance().ReturnToPool(*this);
}

bool Explosion::TargetIsBlocked(engine::Vec3 targetPos) const {
    // The line ends at the target, so a blocker standing beyond it does not count.
    return engine::physics().segmentCast(transform().position(), targetPos, ExplosionBlockerLayerMask).has_value();
}

bool Explosion::IsIgnored(const engine::GameObject& o, std::span<engine::GameObject* const> ignored) {
    // Climbs from the object to its root, so naming a vehicle's top object leaves out every
    // collider below it. A null entry in the list matches nothing.
    for (const engine::GameObject* at = &o; at; at = at->parent())
        for (const engine::GameObject* i : ignored)
            if (i == at) return true;
    return false;
}

void Explosion::Explode(std::span<engine::GameObject* const> ignored) {
    explodedEntities.reserve(StruckCapacity);
    explodedRagdollStatus.reserve(StruckCapacity);
    const auto query = [this] {
        return engine::physics().overlapSphereInto(found, transform().position(), ExplosionRange, AffectedLayerMask);
    };
    int n = query();
    // A result that fills the buffer may have been cut short, so the buffer grows and the query
    // runs again. With 100 slots and 130 colliders, the first pass gives 100, the buffer becomes
    // 200, and the second gives 130 and ends the loop. An empty buffer also enters the loop and
    // gets StruckCapacity slots.
    while (n == static_cast<int>(found.size())) {
        found.resize(std::max<std::size_t>(found.size() * 2, StruckCapacity));
        n = query();
    }
    for (int i = 0; i < n; ++i) {
        engine::Collider* c = found[static_cast<std::size_t>(i)].get();
        // Tested for null because handling an earlier collider may have removed this one.
        if (c && !IsIgnored(c->gameObject(), ignored)) ProcessCollider(*c);
        // Each slot is emptied after use, so the pooled object keeps its buffer size but holds no
        // colliders between blasts.
        found[static_cast<std::size_t>(i)] = {};
    }
    explodedEntities.clear();
    explodedRagdollStatus.clear();
}

void Explosion::ProcessCollider(engine::Collider& collider) {
    const engine::Vec3 centre = transform().position();
    // Distance is taken to the collider's bounds, not to its object's origin, so a large body is
    // hit according to its nearest side.
    currentTargetPos = collider.closestPointOnBounds(centre);
    const engine::Vec3 toTarget = currentTargetPos - centre;
    currentDistance = toTarget.magnitude();
    // At distance zero there is no direction to divide out, so it stays a zero vector: the target
    // takes full damage but gets no sideways push.
    currentDirection = currentDistance > 0.0f ? toTarget / currentDistance : engine::Vec3{};
    // With a range of 10 and a distance of 4 the falloff is 0.6, so 100 damage becomes 60 and a
    // force of 1000 becomes 600. A range of zero gives no damage or force.
    const float falloff = ExplosionRange > 0.0f ? 1.0f - currentDistance / ExplosionRange : 0.0f;
    currentForce = MaxForce * falloff;
    currentDamage = currentMaxDamage * falloff;
    const engine::GameObject& o = collider.gameObject();
    switch (Classify(collider)) {
        case ExplodableTypes::PDO:
            if (!TargetIsBlocked(currentTargetPos))
                o.getInParent<PseudoDynamicObject>()->ReplaceOnDynamic(
                    currentDirection * (ForceMultipliers.PDO * currentForce), engine::Vec3::zero());
            break;
        case ExplodableTypes::BodyPartDMGReceiver:
            // The static cast relies on Classify having found this type on the same nearest
            // entity. The hit goes to the entity the body part reroutes to, and StrikeEntity
            // ignores an empty one.
            StrikeEntity(static_cast<BodyPartDamageReciever*>(o.getInParent<HitEntity>())->RerouteEntity.get());
            break;
        case ExplodableTypes::RagdollReciever: {
            RagdollStatus* status = static_cast<RagdollDamageReciever*>(o.getInParent<HitEntity>())->RdStatus.get();
            if (!status) break;
            // Several receivers can share one ragdoll status, so only the first one found for a
            // status goes on to strike it.
            for (const engine::Ref<HitEntity>& e : explodedRagdollStatus)
                if (e.get() == status) return;
            explodedRagdollStatus.emplace_back(status);
            StrikeEntity(status);
            break;
        }
        case ExplodableTypes::HitEntity: StrikeEntity(o.getInParent<HitEntity>()); break;
        case ExplodableTypes::Ragdoll:
            // A ragdoll getting up falls back before the blast throws its bone.
            if (RagdollWakeUper* wakeUper = o.getInParent<RagdollWakeUper>()) wakeUper->SetRagdollWakeUpStatus(false);
            // No struck list applies here: each collider of a bare ragdoll pushes its own body,
            // with its own distance and direction.
            PushBody(collider.attachedRigidbody(), currentDirection * (ForceMultipliers.ragdoll * currentForce),
                     engine::Vec3::zero());
            break;
        default: break;
    }
}

// The nearest damageable entity at or above the collider decides, so every
// collider of one body counts as that body.
ExplodableTypes Explosion::Classify(const engine::Collider& collider) const {
    const engine::GameObject& o = collider.gameObject();
    // The order decides the result. A pseudo-dynamic object wins over an entity on the same
    // parents, and the two receiver types are tested before the plain HitEntity answer, which
    // would otherwise take them in.
    if (o.getInParent<PseudoDynamicObject>()) return ExplodableTypes::PDO;
    if (HitEntity* e = o.getInParent<HitEntity>()) {
        if (dynamic_cast<BodyPartDamageReciever*>(e)) return ExplodableTypes::BodyPartDMGReceiver;
        if (dynamic_cast<RagdollDamageReciever*>(e)) return ExplodableTypes::RagdollReciever;
        return ExplodableTypes::HitEntity;
    }
    if (o.getInParent<RagdollMark>()) return ExplodableTypes::Ragdoll;
    return ExplodableTypes::None;
}

void Explosion::StrikeEntity(HitEntity* entity) {
    if (!entity || !entity->isActiveAndEnabled()) return;
    for (const engine::Ref<HitEntity>& e : explodedEntities)
        if (e.get() == entity) return;
    // A blocked entity is not added to the list, so another of its colliders with a clear line can
    // still strike it. The first clear collider sets the damage for the whole entity.
    if (TargetIsBlocked(currentTargetPos)) return;
    entity->OnHit(DamageType, explosionInitiator.get(), currentDamage, currentTargetPos, currentDirection, 0.0f);
    explodedEntities.emplace_back(entity);
    if (!ChangeHumanOnRagdoll) return;

    // Tested after OnHit, so IsDead already reflects this hit. The added up vector is not scaled
    // by force and gives a small lift even when the force is zero.
    if (auto* human = dynamic_cast<Human*>(entity)) {
        // A body protected against blasts, or one the hit killed, stays as it is.
        if (!human->IsDead() && !human->RDExpInvul())
            human->ReplaceOnRagdoll(true, currentDirection * currentForce * ForceMultipliers.human + engine::Vec3::up(),
                                    false);
        return;
    }
    if (auto* npc = dynamic_cast<HumanoidStatusNPC*>(entity)) {
        if (!npc->IsDead() && npc->Ragdollable)
            npc->ReplaceOnRagdoll(true, currentDirection * currentForce * ForceMultipliers.human + engine::Vec3::up());
        return;
    }
    if (auto* ragdoll = dynamic_cast<RagdollStatus*>(entity)) {
        PushBody(ragdoll->MainRigidbody(), currentDirection * (ForceMultipliers.ragdoll * currentForce),
                 engine::Vec3::zero());
        return;
    }
    if (auto* vehicle = dynamic_cast<VehicleStatus*>(entity)) {
        const DrivableVehicle* root = vehicle->RootVehicle();
        engine::Rigidbody* body = vehicle->RootRigidbody();
        if (!root || !body) return;
        const float m =
            root->GetVehicleType() == VehicleType::Tank ? ForceMultipliers.hevyVehicle : ForceMultipliers.car;
        // The random lift varies the throw: for a level direction (1, 0, 0) and k of 0.5, the
        // force points along (1, 0.5, 0).
        const float k = engine::Random::global().range(0.3f, 1.0f);
        // Flips the spin for targets below the centre. The torque axis is level and at right
        // angles to the blast, and it vanishes when the blast points straight up or down.
        const float s = currentDirection.y < 0.0f ? 1.0f : -1.0f;
        const engine::Vec3 force = (currentDirection + engine::Vec3::up() * k) * (m * currentForce);
        const engine::Vec3 torque =
            engine::cross(currentDirection, engine::Vec3::up()) * (m * currentForce * s * body->mass());
        PushBody(body, force, torque);
    }
}

void Explosion::PushBody(engine::Rigidbody* body, engine::Vec3 force, engine::Vec3 torque) {
    // The blocker test is needed here for bare ragdolls, which arrive without passing through
    // StrikeEntity.
    if (!body || body->mass() < MinMassToBeExploded || TargetIsBlocked(currentTargetPos)) return;
    body->addForce(force, engine::ForceMode::Impulse);
    if (torque != engine::Vec3::zero()) body->addTorque(torque, engine::ForceMode::Impulse);
}

void Explosion::remapReferences(const engine::CloneMap& map) {
    Effect::remapReferences(map);
    ExplosionFxPrefab = map.map(ExplosionFxPrefab);
    explosionInitiator = map.map(explosionInitiator);
    for (engine::Ref<HitEntity>& e : explodedEntities) e = map.map(e);
    for (engine::Ref<HitEntity>& e : explodedRagdollStatus) e = map.map(e);
}

}  // namespace Game
