/*
 * Fires pooled projectiles in place of a ray. Each attack form first asks PrepareAttack and gives
 * up if refused; then a projectile is taken at the muzzle and either pushed by Launch or, if it is
 * a HomingProjectile in HomingAttack, given its goal through Init. Attack without a direction
 * casts from the camera to find the aim point, and a target too close gets its damage and blast at
 * once through NearShot. A completed shot ends by raising the alarm.
 */
#include "weapons/projectiles/RangeWeaponProjectile.hpp"

#include "camera/manager/MultiCamera.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/aiming/TargetManager.hpp"
#include "player/damage/HitEntity.hpp"
#include "weapons/explosions/Explosion.hpp"
#include "weapons/projectiles/HomingProjectile.hpp"
#include "weapons/projectiles/Projectile.hpp"

namespace Game {

using Character::CharacterController::TargetManager;

ENGINE_REGISTER_TYPE(Game::RangeWeaponProjectile, "Game.RangeWeaponProjectile", Game::RangedWeapon) {}

namespace {
// How far ahead of the camera a shot that hits nothing is aimed, in metres.
constexpr float kMissAimDistance = 100.0f;
}  // namespace

Game::Projectile* RangeWeaponProjectile::Template() const {
    // Inside this class the member Projectile hides the class of that name, so the type has to be
    // written Game::Projectile.
    const engine::GameObject* templ = Projectile.get();
    Game::Projectile* p = templ ? templ->get<Game::Projectile>() : nullptr;
    if (!p)
        engine::log::error("RangeWeaponProjectile " + std::string(gameObject().name()) + " has no projectile", this);
    return p;
}

Game::Projectile* RangeWeaponProjectile::TakeProjectile() const {
    Game::Projectile* templ = Template();
    if (!templ) return nullptr;
    const engine::Transform* muzzle = Muzzle.get();
    // A weapon without a muzzle fires from its own transform.
    const engine::Transform& from = muzzle ? *muzzle : transform();
    return GlobalComponent::PoolManager::Instance().GetFromPool(*templ, from.position(), from.rotation());
}

engine::Vec3 RangeWeaponProjectile::BaseVelocity() const {
    const engine::Rigidbody* base = BaseRigidbody.get();
    return base ? base->velocity() : engine::Vec3::zero();
}

void RangeWeaponProjectile::Launch(Game::Projectile& p, HitEntity* owner, engine::Vec3 direction) const {
    // The shot inherits the motion of the base, then gets its own push. With the base at rest,
    // direction (0, 0, 1), CurveRate 0.1 and ProjectileSpeedRate 20 the velocity change is (0, 2,
    // 20), a slightly raised arc.
    if (engine::Rigidbody* body = p.gameObject().get<engine::Rigidbody>())
        body->addForce(BaseVelocity() + (direction + engine::Vec3::up() * CurveRate) * ProjectileSpeedRate,
                       engine::ForceMode::VelocityChange);
    // -1 leaves the blast damage to the projectile, while the weapon's Damage becomes the direct
    // hit. For a HomingProjectile this form is the simple mode, which flies on the push above.
    p.Init(owner, -1.0f, Damage, WeaponDamageType, DefenceIgnorence);
}

void RangeWeaponProjectile::NearShot(HitEntity* owner, HitEntity* victim, engine::Vec3 aim,
                                     engine::Vec3 direction) const {
    // No projectile is taken: the numbers are read from the template, so the weapon's Damage plays
    // no part here.
    Game::Projectile* templ = Template();
    if (!templ) return;
    if (victim) victim->OnHit(templ->HitDamageType, owner, templ->ProjectileDamage, aim, direction, 0.0f);
    const engine::GameObject* blast = templ->ExplosionPrefab.get();
    if (!blast) return;
    Explosion* e =
        GlobalComponent::PoolManager::Instance().GetFromPool(*blast, aim, engine::Quat::identity()).get<Explosion>();
    if (e) e->Init(owner, templ->ExplosionDamage, templ->ExplosionRange, templ->ExplosionForce);
}

void RangeWeaponProjectile::Attack(HitEntity* owner) {
    if (!PrepareAttack()) return;
    // The crosshair's shot is cast by the scene's aiming service, as a ray weapon's is.
    TargetManager* aiming = TargetManager::Instance();
    if (!aiming) return;
    engine::Vec3 direction;
    const CastResult& cast = aiming->ShootFromCamera(owner, GetScatterVector(), direction, AttackDistance, this, true);
    // Without a muzzle or a camera nothing was cast, and there is nothing to aim at.
    const MultiCamera* camera = aiming->Camera.get();
    if (!camera || direction == engine::Vec3::zero()) return;
    const engine::Vec3 aim =
        cast.TargetObject ? cast.HitPosition : camera->transform().position() + direction * kMissAimDistance;
    if (cast.RayLength < MinDistanceForShoot) {
        NearShot(owner, cast.HitEntity.get(), aim, direction);
    } else if (Game::Projectile* p = TakeProjectile()) {
        // The aim point was found from the camera but the projectile starts at the muzzle, so the
        // direction is taken anew from there to make it head for the crosshair's point.
        engine::Vec3 d = aim - p->transform().position();
        // An aim point behind the muzzle is shot along the aim direction instead.
        if (const engine::Transform* muzzle = Muzzle.get(); muzzle && engine::dot(d, muzzle->forward()) < 0.0f)
            d = direction;
        Launch(*p, owner, d.normalized());
    }
    OnShootAlarm(owner, nullptr);
}

void RangeWeaponProjectile::Attack(HitEntity* owner, engine::Vec3 direction) {
    if (!PrepareAttack()) return;
    Game::Projectile* p = TakeProjectile();
    if (!p) return;
    Launch(*p, owner, direction.normalized());
    OnShootAlarm(owner, nullptr);
}

void RangeWeaponProjectile::HomingAttack(HitEntity* owner, engine::Vec3 targetPosition) {
    if (!PrepareAttack()) return;
    Game::Projectile* p = TakeProjectile();
    if (!p) return;
    if (auto* homing = dynamic_cast<HomingProjectile*>(p))
        homing->Init(targetPosition, owner, -1.0f, Damage, WeaponDamageType, DefenceIgnorence);
    else p->Init(owner, -1.0f, Damage, WeaponDamageType, DefenceIgnorence);
    OnShootAlarm(owner, nullptr);
}

void RangeWeaponProjectile::HomingAttack(HitEntity* owner, HitEntity* target) {
    if (!PrepareAttack()) return;
    // Refuses a missing target and the shooter himself before a projectile leaves the pool.
    if (!target || target == owner) return;
    Game::Projectile* p = TakeProjectile();
    if (!p) return;
    if (auto* homing = dynamic_cast<HomingProjectile*>(p))
        homing->Init(target, owner, -1.0f, Damage, WeaponDamageType, DefenceIgnorence);
    else p->Init(owner, -1.0f, Damage, WeaponDamageType, DefenceIgnorence);
    // Here the target is known, so it is passed to the alarm; the other attacks pass none.
    OnShootAlarm(owner, target);
}

void RangeWeaponProjectile::remapReferences(const engine::CloneMap& map) {
    RangedWeapon::remapReferences(map);
    Projectile = map.map(Projectile);
    BaseRigidbody = map.map(BaseRigidbody);
}

}  // namespace Game
