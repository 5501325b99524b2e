/*
 * Steers a missile along straight legs, or lets physics carry it in simple mode. The two aimed
 * Init forms set a waypoint and one of haveTarget and havePosition; onPhysicsStep then flies the
 * waypoint leg, starts a fresh leg from where it ended and follows the target or the fixed point.
 * A contact, or arrival at a fixed point, leads to onHit and DeInit. The mode flags are shared
 * state: each Init sets just the ones it needs and relies on DeInit having cleared the rest.
 */
#include "weapons/projectiles/HomingProjectile.hpp"

#include <algorithm>

#include "city/ragdoll/BodyPartDamageReciever.hpp"
#include "engine/host/Engine.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/damage/HitEntity.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::HomingProjectile, "Game.HomingProjectile", Game::Projectile) {}

namespace {
// Distance from the launch point at which a simple missile's contact volume comes on.
constexpr float kSimpleClearance = 1.2f;
// Distance to the waypoint that ends the waypoint leg.
constexpr float kWaypointReach = 0.1f;
// Distance to the target position that ends the position leg.
constexpr float kPositionReach = 0.01f;
}  // namespace

void HomingProjectile::InitCommon(HitEntity* owner, float explosionMaxDamage, float projectileDamage,
                                  DamageType damageType, float damageReduction) {
    currentOwner = engine::Ref<HitEntity>(owner);
    HitDamageType = damageType;
    DefenceIgnorance = damageReduction;
    if (explosionMaxDamage != -1.0f) ExplosionDamage = explosionMaxDamage;
    if (projectileDamage != -1.0f) ProjectileDamage = projectileDamage;
    if (!rigidbody) rigidbody = engine::Ref<engine::Rigidbody>(gameObject().get<engine::Rigidbody>());
    if (!sphereCollider)
        sphereCollider = engine::Ref<engine::SphereCollider>(gameObject().get<engine::SphereCollider>());
    ShowTrail(true);
    startPosition = transform().position();
}

void HomingProjectile::SetWaypoint() {
    const engine::Transform& t = transform();
    // FirstPoint is turned by the missile's rotation at launch: (0, 0, 2) means two units ahead of
    // it whichever way it faces. The transform must therefore already be in its launch pose when
    // Init runs.
    currentTargetPos = startPosition + t.right() * FirstPoint.x + t.up() * FirstPoint.y + t.forward() * FirstPoint.z;
}

void HomingProjectile::Init(engine::Vec3 position, HitEntity* owner, float explosionMaxDamage, float projectileDamage,
                            DamageType damageType, float damageReduction) {
    InitCommon(owner, explosionMaxDamage, projectileDamage, damageType, damageReduction);
    endPosition = position;
    SetWaypoint();
    havePosition = true;
    homingToFirstPos = true;
    homingStep = 0.0f;
}

void HomingProjectile::Init(HitEntity* target, HitEntity* owner, float explosionMaxDamage, float projectileDamage,
                            DamageType damageType, float damageReduction) {
    InitCommon(owner, explosionMaxDamage, projectileDamage, damageType, damageReduction);
    currentTarget = engine::Ref<HitEntity>(BodyPartDamageReciever::Rerouted(target));
    SetWaypoint();
    haveTarget = true;
    homingToFirstPos = true;
    homingStep = 0.0f;
}

void HomingProjectile::Init(HitEntity* owner, float explosionMaxDamage, float projectileDamage, DamageType damageType,
                            float damageReduction) {
    (void)explosionMaxDamage;
    if (!rigidbody) rigidbody = engine::Ref<engine::Rigidbody>(gameObject().get<engine::Rigidbody>());
    if (!sphereCollider)
        sphereCollider = engine::Ref<engine::SphereCollider>(gameObject().get<engine::SphereCollider>());
    ShowTrail(true);
    startPosition = transform().position();
    currentOwner = engine::Ref<HitEntity>(owner);
    HitDamageType = damageType;
    DefenceIgnorance = damageReduction;
    ProjectileDamage = projectileDamage;
    homingStep = 0.0f;
    havePosition = true;
    homingToFirstPos = true;
    currentTargetPos = startPosition + FirstPoint;
    // With isSimple set onPhysicsStep returns before the legs, so the launcher must give the body
    // its velocity.
    isSimple = true;
}

void HomingProjectile::SetContactVolume(bool on) {
    if (engine::SphereCollider* c = sphereCollider.get()) c->setEnabled(on);
}

bool HomingProjectile::Advance(engine::Vec3 to, float reach) {
    // The distance along the leg grows by Speed times the step: at Speed 10 and 0.02 seconds it is
    // 0.2, which on a leg of 4 gives t = 0.05.
    homingStep += engine::Engine::current().time().delta() * Speed;
    const float length = engine::distance(startPosition, to);
    // The clamp stops the missile at the end instead of past it, and a leg of no length counts as
    // finished, which also avoids dividing by zero.
    const float t = length > 0.0f ? std::clamp(homingStep / length, 0.0f, 1.0f) : 1.0f;
    // Placed from the leg's start and not from the last position, so when `to` moves the missile
    // shifts onto the new line at the distance already covered.
    const engine::Vec3 at = startPosition + (to - startPosition) * t;
    transform().setPosition(at);
    const float left = engine::distance(at, to);
    // Looking along the leg; at its end there is no direction to look along.
    if (left > 1e-4f) transform().lookAt(to);
    return left <= reach;
}

void HomingProjectile::onPhysicsStep() {
    if (isSimple) {
        if (engine::distance(transform().position(), startPosition) >= kSimpleClearance) SetContactVolume(true);
        return;
    }
    if (homingToFirstPos) {
        if (Advance(currentTargetPos, kWaypointReach)) {
            homingToFirstPos = false;
            homingToTarget = true;
            // The next leg starts from where the missile really is, up to 0.1 short of the
            // waypoint; without resetting both values Advance would measure it from the launch
            // point.
            startPosition = transform().position();
            homingStep = 0.0f;
            SetContactVolume(true);
        }
        return;
    }
    if (!homingToTarget) return;
    if (haveTarget) {
        if (const HitEntity* target = currentTarget.get()) {
            // Kept in the member, not a local, so the last aim point survives if the target
            // disappears.
            endPosition = target->transform().position() + target->NPCShootVectorOffset();
            // The result is ignored: at an entity the missile is ended by contact, not by arrival.
            Advance(endPosition, 0.0f);
            return;
        }
        // The target is gone: the missile flies on to where it last aimed.
        haveTarget = false;
        // startPosition and homingStep stay as they are, so the missile continues the same leg
        // without a jump, and the test below picks it up in this same step.
        havePosition = true;
    }
    if (havePosition) {
        if (Advance(endPosition, kPositionReach)) {
            // Arrived with nothing struck on the way: it bursts on its point.
            havePosition = false;
            onHit();
        }
    }
}

void HomingProjectile::onContactBegin(const engine::Contact& contact) {
    if (!Flying()) return;
    engine::GameObject* other = contact.gameObject.get();
    if (HitEntity* touched = other ? other->getInParent<HitEntity>() : nullptr) {
        const engine::Vec3 point = contact.contacts.empty() ? transform().position() : contact.contacts[0].point;
        const engine::Vec3 normal = contact.contacts.empty() ? engine::Vec3::zero() : contact.contacts[0].normal;
        touched->OnHit(DamageType::Explosion, currentOwner.get(), ProjectileDamage, point, normal, 0.0f);
    }
    onHit();
}

void HomingProjectile::onHit() {
    ArmExplosion(transform().position(), currentOwner.get(), ExplosionDamage, ExplosionRange);
    DeInit();
}

void HomingProjectile::DeInit() {
    ShowTrail(false);
    if (engine::Rigidbody* body = rigidbody.get()) {
        body->setVelocity(engine::Vec3::zero());
        body->setAngularVelocity(engine::Vec3::zero());
    }
    // Off again so the next launch from the pool starts without a contact volume until it is
    // clear.
    SetContactVolume(false);
    GlobalComponent::PoolManager::Instance().ReturnToPool(*this);
    currentOwner = {};
    currentTarget = {};
    // A leftover isSimple would keep the next aimed launch from steering at all.
    homingToFirstPos = homingToTarget = haveTarget = havePosition = isSimple = false;
}

void HomingProjectile::remapReferences(const engine::CloneMap& map) {
    Projectile::remapReferences(map);
    rigidbody = map.map(rigidbody);
    currentOwner = map.map(currentOwner);
    currentTarget = map.map(currentTarget);
    sphereCollider = map.map(sphereCollider);
}

}  // namespace Game
