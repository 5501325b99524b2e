/*
 * Registers the builders for the launchers' ammunition, the blast and the burning area. Each
 * projectile is a body with a sphere plus a component that refers to the shared explosion template
 * and carries its own damage figures. The explosion in turn refers to its effect, and the fire
 * grenade to its area, so these pieces are linked by name lookups made when a builder runs. The
 * builders need a current engine; the registration at the end does not ask for one.
 */
#include "content/weapons/ProjectileTemplates.hpp"

#include <initializer_list>
#include <string>

#include "engine/host/Engine.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "weapons/areas/DamageOverTimeArea.hpp"
#include "weapons/explosions/Explosion.hpp"
#include "weapons/projectiles/BallisticProjectile.hpp"
#include "weapons/projectiles/EffectAreaProjectile.hpp"
#include "weapons/projectiles/HomingProjectile.hpp"

namespace content::weapons {
namespace {

using engine::GameObject;

const engine::ProjectSettings& settings() { return engine::Engine::current().settings(); }

// Turns layer names into the mask form that physics queries use, so the builders need not know
// layer numbers.
engine::LayerMask mask(std::initializer_list<std::string_view> names) {
    return engine::LayerMask(settings().maskFromNames(names));
}

engine::Ref<GameObject> templateRef(std::string_view name) {
    return engine::Ref<GameObject>(engine::Engine::current().world().templateObject(name));
}

void buildExplosionFx(GameObject& root) {
    engine::ParticleSystem& burst = root.addComponent<engine::ParticleSystem>();
    // The burst plays once for each blast; a looping system would go on after the explosion.
    burst.main.loop = false;
}

void buildExplosion(GameObject& root) {
    Game::Explosion& e = root.addComponent<Game::Explosion>();
    e.AffectedLayerMask = engine::LayerMask{};
    // Buildings and the ground shield what lies behind them.
    e.ExplosionBlockerLayerMask = mask({"Default", "Terrain", "SimpleStaticObject", "ComplexStaticObject"});
    e.ExplosionFxPrefab = templateRef(kExplosionFxTemplate);
    e.ChangeHumanOnRagdoll = true;
}

// A small sphere on a body; gravity for thrown ammunition.
void projectileBody(GameObject& root, float radius, bool gravity) {
    engine::Rigidbody& body = root.addComponent<engine::Rigidbody>();
    body.setMass(2.0f);
    body.setUseGravity(gravity);
    root.addComponent<engine::SphereCollider>().setRadius(radius);
}

// Adds a projectile component of type P and fills the part common to the kinds used here. P must
// have these five fields. The concrete type is returned so that a caller can go on to set what is
// special to it, such as Trail or AreaEffectPrefab.
template <class P>
P& projectile(GameObject& root, float direct, float blast, float range, float force) {
    P& p = root.addComponent<P>();
    p.ExplosionPrefab = templateRef(kExplosionTemplate);
    p.ProjectileDamage = direct;
    p.ExplosionDamage = blast;
    p.ExplosionRange = range;
    p.ExplosionForce = force;
    return p;
}

void buildRocket(GameObject& root) {
    projectileBody(root, 0.15f, false);
    // The ribbon sits on a child object and narrows from 0.2 to nothing; the projectile gets a
    // reference to it further down, so it has to be made first.
    engine::TrailRenderer& trail = root.createChild("Trail").addComponent<engine::TrailRenderer>();
    trail.time = 0.5f;
    trail.startWidth = 0.2f;
    trail.endWidth = 0.0f;
    Game::BallisticProjectile& p = projectile<Game::BallisticProjectile>(root, 50.0f, 150.0f, 6.0f, 1500.0f);
    p.Trail = engine::Ref<engine::TrailRenderer>(&trail);
}

void buildGrenade(GameObject& root) {
    projectileBody(root, 0.1f, true);
    // The four numbers are direct damage, blast damage, blast range and force. All are floats, so
    // a swapped pair would compile without a warning.
    projectile<Game::BallisticProjectile>(root, 20.0f, 100.0f, 5.0f, 1000.0f);
}

// Repeats the steps of projectileBody instead of calling it, because the sphere itself is needed
// here: it is switched off and then handed to the projectile, which can reach it through
// sphereCollider.
void buildHomingMissile(GameObject& root) {
    engine::Rigidbody& body = root.addComponent<engine::Rigidbody>();
    body.setMass(2.0f);
    body.setUseGravity(false);
    engine::SphereCollider& contact = root.addComponent<engine::SphereCollider>();
    contact.setRadius(0.15f);
    contact.setEnabled(false);  // on once the missile is clear of the launcher
    Game::HomingProjectile& p = projectile<Game::HomingProjectile>(root, 50.0f, 150.0f, 6.0f, 1500.0f);
    p.FirstPoint = {0.0f, 2.0f, 1.0f};
    p.Speed = 25.0f;
    p.sphereCollider = engine::Ref<engine::SphereCollider>(&contact);
}

void buildFireArea(GameObject& root) {
    // The sphere's radius equals MinRadius below, so the collider matches the area's starting
    // size; change the two together.
    root.addComponent<engine::SphereCollider>().setRadius(3.0f);
    Game::DamageOverTimeArea& area = root.addComponent<Game::DamageOverTimeArea>();
    area.EffectDuration = 6.0f;
    area.AffectedLayers = mask({"Character"});
    area.MinRadius = 3.0f;
    area.MaxRadius = 5.0f;
    // From 3 m to 5 m at 0.5 m per second takes four seconds, so the area has its full size for
    // the last two of its six.
    area.GrowPerSecond = 0.5f;
    area.TicPeriod = 0.5f;
    // Six seconds at one tic per half second is about twelve tics, or some 300 damage to a
    // character who stays inside throughout.
    area.DamagePerTic = 25.0f;
    area.DamageType = Game::DamageType::Explosion;
}

void buildFireGrenade(GameObject& root) {
    projectileBody(root, 0.1f, true);
    Game::EffectAreaProjectile& p = projectile<Game::EffectAreaProjectile>(root, 20.0f, 50.0f, 4.0f, 500.0f);
    p.AreaEffectPrefab = templateRef(kFireAreaTemplate);
}

// The && chain stops at the first add that returns false, and the templates after it are then not
// registered.
const bool registered = engine::Templates::add(std::string(kExplosionFxTemplate), buildExplosionFx) &&
                        engine::Templates::add(std::string(kExplosionTemplate), buildExplosion) &&
                        engine::Templates::add(std::string(kRocketTemplate), buildRocket) &&
                        engine::Templates::add(std::string(kGrenadeTemplate), buildGrenade) &&
                        engine::Templates::add(std::string(kHomingMissileTemplate), buildHomingMissile) &&
                        engine::Templates::add(std::string(kFireAreaTemplate), buildFireArea) &&
                        engine::Templates::add(std::string(kFireGrenadeTemplate), buildFireGrenade);

}  // namespace
}  // namespace content::weapons
