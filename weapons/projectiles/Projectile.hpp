#pragma once
#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "player/damage/DamageType.hpp"

namespace engine {
class GameObject;
class TrailRenderer;
}  // namespace engine

namespace Game {

class HitEntity;

// The base of the pooled objects that launchers fire: rockets, grenades,
// shells and missiles. A projectile damages the entity it touches directly
// through OnHit, arms an explosion where it strikes and goes back to its
// pool, all within the contact step that ends its flight.
//
// Taken from the pool -> Init (owner and damage) -> flying -> struck: onHit
// (the explosion) -> DeInit (back to the pool).
class Projectile : public engine::Behaviour {
    ENGINE_TYPE(Projectile)

    // The explosion armed on impact.
    engine::Ref<engine::GameObject> ExplosionPrefab;
    // Cleared and shown while flying.
    engine::Ref<engine::TrailRenderer> Trail;
    // The blast's radius, maximum damage and maximum force.
    float ExplosionRange = 0.0f;
    float ExplosionDamage = 0.0f;
    float ExplosionForce = 0.0f;
    // Damage of the direct hit.
    float ProjectileDamage = 0.0f;
    DamageType HitDamageType = DamageType::Explosion;
    // Defence reduction of the direct hit.
    float DefenceIgnorance = 0.0f;

    Projectile() = default;
    Projectile(const Projectile&) = default;

    // Explodes and goes back to the pool.
    virtual void onHit() = 0;
    // The full form with explosion damage 0, projectile damage -1, type
    // Explosion and reduction 0.
    virtual void Init(HitEntity* owner);
    // -1 for explosionMaxDamage or projectileDamage keeps the template's value.
    virtual void Init(HitEntity* owner, float explosionMaxDamage, float projectileDamage, DamageType damageType,
                      float damageReduction) = 0;
    // Goes back to the pool.
    virtual void DeInit() = 0;

    void remapReferences(const engine::CloneMap& map) override;

protected:
    // Takes an explosion from the pool at `position` and arms it; a negative
    // force keeps the explosion's own. Nothing (error log) without a template.
    void ArmExplosion(engine::Vec3 position, HitEntity* owner, float damage, float range, float force = -1.0f);
    // Clears the trail and shows (true) or hides it.
    void ShowTrail(bool show);
    // Whether the projectile is still in flight (its object active); contacts
    // that come after it struck in the same step are ignored.
    bool Flying() const;
};

}  // namespace Game
