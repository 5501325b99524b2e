#pragma once
#include "engine/physics/ContactListener.hpp"
#include "weapons/projectiles/Projectile.hpp"

namespace engine {
class Rigidbody;
}

namespace Game {

// A projectile that flies under physics (launched with a velocity change)
// and explodes on its first contact, optionally leaving a detached smoke
// trail that lingers after it.
//
// The player's projectile ignores bodies of the player's own faction: it
// neither damages them nor explodes, and flies on.
class BallisticProjectile : public Projectile, public engine::ContactListener {
    ENGINE_TYPE(BallisticProjectile)

    // A particle-system template carried along while flying; none = no trail.
    engine::Ref<engine::GameObject> DetachedTrail;
    // Seconds the detached trail lingers after the projectile is gone.
    float DetachedTrailLifeTime = 0.0f;
    engine::Ref<engine::Rigidbody> rigidBody;
    engine::Ref<HitEntity> currentOwner;
    // The blast after the player's stats.
    float finalExplosionDamage = 0.0f;
    float finalExplosionForce = 0.0f;

    BallisticProjectile() = default;
    BallisticProjectile(const BallisticProjectile&) = default;

    using Projectile::Init;
    // The owner's damage; the player's blast grows by his explosion stats.
    void Init(HitEntity* owner, float explosionMaxDamage, float projectileDamage, DamageType damageType,
              float damageReduction) override;
    // The blast at the projectile, then DeInit.
    void onHit() override;
    // Hides the trail, stops the body, forgets the owner and goes back to the pool.
    void DeInit() override;
    void onContactBegin(const engine::Contact& contact) override;

    void remapReferences(const engine::CloneMap& map) override;

protected:
    // The touched entity takes the direct hit: OnHit at the first contact
    // point with its normal as hit vector.
    void HitTouched(HitEntity* touched, const engine::Contact& contact);
    // Zeroes the body's velocities.
    void StopBody();
    void AttachDetachedTrail();
};

}  // namespace Game
