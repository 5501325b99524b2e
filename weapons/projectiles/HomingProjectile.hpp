#pragma once
#include "engine/physics/ContactListener.hpp"
#include "weapons/projectiles/Projectile.hpp"

namespace engine {
class Rigidbody;
class SphereCollider;
}  // namespace engine

namespace Game {

// A missile moved by the code: first to a waypoint just ahead of the
// launcher, then straight at a target entity (its aim point read anew every
// physics step) or at a target position. In its simple mode (a launcher's
// plain shot) it flies under physics like a ballistic projectile.
//
// Waypoint leg -> target or position leg -> struck (contact, or arrival at a
// target position) -> explosion -> back to the pool. Its contact volume is
// off until it is clear of the launcher.
class HomingProjectile : public Projectile, public engine::ContactListener {
    ENGINE_TYPE(HomingProjectile)

    // Offset of the waypoint from the launch point.
    engine::Vec3 FirstPoint;
    float Speed = 10.0f;
    // Distance travelled in the current leg.
    float homingStep = 0.0f;
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<HitEntity> currentOwner;
    // The waypoint.
    engine::Vec3 currentTargetPos;
    // End of the position leg; start of the current leg.
    engine::Vec3 endPosition;
    engine::Vec3 startPosition;
    engine::Ref<HitEntity> currentTarget;
    bool homingToFirstPos = false;
    bool homingToTarget = false;
    bool haveTarget = false;
    bool havePosition = false;
    bool isSimple = false;
    engine::Ref<engine::SphereCollider> sphereCollider;

    HomingProjectile() = default;
    HomingProjectile(const HomingProjectile&) = default;

    using Projectile::Init;
    // The simple mode: flies under physics; projectileDamage is taken as it
    // is and explosionMaxDamage is ignored.
    void Init(HitEntity* owner, float explosionMaxDamage, float projectileDamage, DamageType damageType,
              float damageReduction) override;
    // At a position: the waypoint leg, then straight to the position.
    void Init(engine::Vec3 position, HitEntity* owner, float explosionMaxDamage, float projectileDamage,
              DamageType damageType, float damageReduction);
    // At an entity (a body part counts as its whole body).
    void Init(HitEntity* target, HitEntity* owner, float explosionMaxDamage, float projectileDamage,
              DamageType damageType, float damageReduction);

    void onPhysicsStep() override;
    void onContactBegin(const engine::Contact& contact) override;
    // The blast at the missile (its own force), then DeInit.
    void onHit() override;
    // Hides the trail, stops the body, switches the contact volume off, goes
    // back to the pool, forgets the owner and clears every mode.
    void DeInit() override;

    void remapReferences(const engine::CloneMap& map) override;

private:
    // What the three launches share.
    void InitCommon(HitEntity* owner, float explosionMaxDamage, float projectileDamage, DamageType damageType,
                    float damageReduction);
    // The waypoint in the missile's own axes.
    void SetWaypoint();
    void SetContactVolume(bool on);
    // One step of a leg from startPosition toward `to`, looking along it;
    // true on arrival within `reach`.
    bool Advance(engine::Vec3 to, float reach);
};

}  // namespace Game
