/*
 * Keeps a set of particle systems scaled to a changing radius. onStart picks the start radius and
 * gathers the systems; each physics step then lets the base timer act, updates currRadius and
 * passes it to ApplyRadius. A sample collider takes precedence over the minimum, maximum and
 * growth settings.
 */
#include "weapons/effects/AreaVFX.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "foundation/app/GameManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::AreaVFX, "Game.AreaVFX", Game::BaseFX) {}

void AreaVFX::onStart() {
    if (const engine::SphereCollider* sample = SampleCollider.get()) defaultRadius = sample->radius();
    else defaultRadius = StartFromMin ? MinRadius : MaxRadius;
    currRadius = defaultRadius;
    // Rebuilt from SceneObjects, so entries copied from another instance do not linger. Objects
    // without a particle system are left out.
    particleSystems.clear();
    for (const engine::Ref<engine::GameObject>& o : SceneObjects)
        if (const engine::GameObject* object = o.get())
            if (engine::ParticleSystem* p = object->get<engine::ParticleSystem>()) particleSystems.emplace_back(p);
    if (DebugLog_AreaVFX && Managers::GameManager::ShowDebugs)
        engine::log::info("AreaVFX " + std::string(gameObject().name()) + " started", this);
    ApplyRadius(currRadius);
    // Set directly, without StartEffect, so timeToStop is untouched: unless a start has set it,
    // the area does not expire.
    effectIsActive = true;
}

void AreaVFX::onPhysicsStep() {
    if (!effectIsActive) return;
    BaseFX::onPhysicsStep();
    // The base step may just have stopped the effect; checking again keeps the radius from moving
    // after that.
    if (!effectIsActive) return;
    if (const engine::SphereCollider* sample = SampleCollider.get()) {
        // The range is tested before the step and the result is not clamped: with a maximum of 5,
        // a radius of 4.9 growing by 0.2 ends at 5.1 and stays there.
        currRadius = sample->radius();
    } else if (GrowPerSecond != 0.0f && MinRadius <= currRadius && currRadius <= MaxRadius) {
        currRadius += GrowPerSecond * engine::Engine::current().time().delta();
    }
    ApplyRadius(currRadius);
}

// Neither plays the systems nor sets effectIsActive. With a sample collider, the next active step
// replaces this radius by the collider's.
void AreaVFX::ActivateFX() {
    currRadius = defaultRadius;
    ApplyRadius(currRadius);
}

void AreaVFX::ApplyRadius(float radius) {
    // At radius 4 a multiplier of 0.5 gives scale 2, while a multiplier of 0 gives 1, so that axis
    // is not flattened.
    auto axis = [radius](float m) { return m == 0.0f ? 1.0f : m * radius; };
    const engine::Vec3 scale{axis(ScaleMultiplier.x), axis(ScaleMultiplier.y), axis(ScaleMultiplier.z)};
    for (const engine::Ref<engine::ParticleSystem>& p : particleSystems)
        if (engine::ParticleSystem* system = p.get()) system->transform().setLocalScale(scale);
}

void AreaVFX::StopParticleSystems() {
    for (const engine::Ref<engine::ParticleSystem>& p : particleSystems)
        if (engine::ParticleSystem* system = p.get()) system->stop();
}

void AreaVFX::StopAndClearParticleSystems() {
    for (const engine::Ref<engine::ParticleSystem>& p : particleSystems)
        if (engine::ParticleSystem* system = p.get()) {
            system->stop();
            system->clear();
        }
}

void AreaVFX::remapReferences(const engine::CloneMap& map) {
    BaseFX::remapReferences(map);
    for (engine::Ref<engine::GameObject>& o : SceneObjects) o = map.map(o);
    SampleCollider = map.map(SampleCollider);
    for (engine::Ref<engine::ParticleSystem>& p : particleSystems) p = map.map(p);
}

}  // namespace Game
