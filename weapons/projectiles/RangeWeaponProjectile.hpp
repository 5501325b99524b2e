#pragma once
#include "engine/core/Ref.hpp"
#include "weapons/ranged/RangedWeapon.hpp"

namespace engine {
class Rigidbody;
}

namespace Game {

class Projectile;

// A ranged weapon that fires pooled projectiles instead of rays: rocket and
// grenade launchers, tank cannons, missile pods. It keeps the magazine,
// reload and readiness rules of every ranged weapon; a shot takes a
// projectile from the pool at the muzzle and launches it with a velocity
// change of ProjectileSpeedRate along the aim (plus CurveRate upward and the
// carrying vehicle's velocity).
class RangeWeaponProjectile : public RangedWeapon {
    ENGINE_TYPE(RangeWeaponProjectile)

    // Nearer than this the shot needs no projectile: the blast is armed at the aim point.
    static constexpr float MinDistanceForShoot = 1.0f;

    // The projectile template.
    engine::Ref<engine::GameObject> Projectile;
    float ProjectileSpeedRate = 50.0f;
    // Upward share added to the launch direction.
    float CurveRate = 0.0f;
    // The body of the vehicle carrying the launcher; its velocity is added to each launch.
    engine::Ref<engine::Rigidbody> BaseRigidbody;

    RangeWeaponProjectile() = default;
    RangeWeaponProjectile(const RangeWeaponProjectile&) = default;

    using RangedWeapon::Attack;
    // The player's shot through the crosshair, with scatter, cast by the
    // scene's aiming service as a ray weapon's shot is (nothing flies without
    // the service). A wall nearer than MinDistanceForShoot gets the
    // template's hit and blast at once. Every shot form raises the shot alarm
    // of the player's weapons.
    void Attack(HitEntity* owner) override;
    // A shot along a direction, without scatter (NPCs, vehicle guns).
    void Attack(HitEntity* owner, engine::Vec3 direction) override;
    // A homing missile at a point or at an entity (the alarm names the
    // entity). The round is spent even when the target form then stops
    // because the owner aimed at itself.
    void HomingAttack(HitEntity* owner, engine::Vec3 targetPosition);
    void HomingAttack(HitEntity* owner, HitEntity* target);

    void remapReferences(const engine::CloneMap& map) override;

private:
    // The projectile template's Projectile; nullptr (error log) when there is none.
    Game::Projectile* Template() const;
    // A projectile from the pool at the muzzle, with the muzzle's rotation.
    Game::Projectile* TakeProjectile() const;
    engine::Vec3 BaseVelocity() const;
    void Launch(Game::Projectile& p, HitEntity* owner, engine::Vec3 direction) const;
    // A shot too near for a projectile: the hit and blast of the template at `aim`.
    void NearShot(HitEntity* owner, HitEntity* victim, engine::Vec3 aim, engine::Vec3 direction) const;
};

}  // namespace Game
