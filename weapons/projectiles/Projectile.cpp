/*
 * Supplies what the projectile kinds share: taking and arming the explosion, the trail switch and
 * the in-flight test that contact handlers make first.
 */
#include "weapons/projectiles/Projectile.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/damage/HitEntity.hpp"
#include "weapons/explosions/Explosion.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::Projectile, "Game.Projectile", engine::Behaviour) {}

// 0 is a real value here while -1 means keep: in BallisticProjectile the blast damage becomes 0
// and ProjectileDamage stays.
void Projectile::Init(HitEntity* owner) { Init(owner, 0.0f, -1.0f, DamageType::Explosion, 0.0f); }

void Projectile::ArmExplosion(engine::Vec3 position, HitEntity* owner, float damage, float range, float force) {
    const engine::GameObject* templ = ExplosionPrefab.get();
    if (!templ) {
        engine::log::error("Projectile " + std::string(gameObject().name()) + " has no explosion", this);
        return;
    }
    engine::GameObject& o =
        GlobalComponent::PoolManager::Instance().GetFromPool(*templ, position, engine::Quat::identity());
    Explosion* explosion = o.get<Explosion>();
    if (!explosion) {
        engine::log::error("The explosion template " + std::string(templ->name()) + " has no Explosion", this);
        // The object was already taken, so it is given back before leaving; otherwise it would
        // stay out of the pool.
        GlobalComponent::PoolManager::Instance().ReturnToPool(engine::Ref<engine::GameObject>(&o));
        return;
    }
    if (force < 0.0f) explosion->Init(owner, damage, range);
    else explosion->Init(owner, damage, range, force);
}

void Projectile::ShowTrail(bool show) {
    engine::TrailRenderer* trail = Trail.get();
    if (!trail) return;
    // Cleared when shown as well, so a reused projectile doesn't draw a streak from its last
    // flight to the new launch point.
    trail->clear();
    trail->setEnabled(show);
}

bool Projectile::Flying() const { return gameObject().activeInHierarchy(); }

void Projectile::remapReferences(const engine::CloneMap& map) {
    ExplosionPrefab = map.map(ExplosionPrefab);
    Trail = map.map(Trail);
}

}  // namespace Game
