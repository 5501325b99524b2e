/*
 * Plays the sound of a blast and then one of two visuals. With a template, a routine shows a
 * pooled copy and gives it back after a delay; without one, this object moves to the blast and
 * plays the particle systems it collected on waking.
 */
#include "weapons/explosions/ExplosionSFX.hpp"

#include "engine/render/ParticleSystem.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "world/sound/PointSoundManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::ExplosionSFX, "Game.ExplosionSFX", engine::Behaviour) {}

void ExplosionSFX::onWake() {
    instance = engine::Ref<ExplosionSFX>(this);
    emmiters.clear();
    for (engine::ParticleSystem* p : gameObject().getAllInChildren<engine::ParticleSystem>(true))
        emmiters.emplace_back(p);
}

// No clip is passed, so the general explosion sound plays and the volume of 1 goes unused.
void ExplosionSFX::Emit(engine::Vec3 pos, engine::GameObject* prefub) { Emit(pos, prefub, nullptr, 1.0f); }

void ExplosionSFX::Emit(engine::Vec3 pos, engine::GameObject* prefub, std::shared_ptr<engine::AudioClip> customSound,
                        float customVolume) {
    ExplosionPrefab = engine::Ref<engine::GameObject>(prefub);
    if (PointSoundManager* sounds = PointSoundManager::Instance()) {
        if (customSound) sounds->PlaySoundAtPoint(pos, std::move(customSound), customVolume);
        else sounds->PlaySoundAtPoint(pos, TypeOfSound::Explosion);
    }
    if (prefub) {
        // The routine gets its own copy of the reference, so overlapping blasts keep their own
        // templates although ExplosionPrefab is overwritten.
        startRoutine(ShowPrefab(ExplosionPrefab, pos));
        return;
    }
    transform().setPosition(pos);
    for (const engine::Ref<engine::ParticleSystem>& p : emmiters)
        if (engine::ParticleSystem* s = p.get()) s->play();
}

engine::Routine ExplosionSFX::ShowPrefab(engine::Ref<engine::GameObject> prefab, engine::Vec3 pos) {
    engine::GameObject* p = prefab.get();
    if (!p) co_return;
    // Kept as a reference across the wait, since the shown object may be gone by then.
    engine::Ref<engine::GameObject> shown(
        &GlobalComponent::PoolManager::Instance().GetFromPool(*p, pos, engine::Quat::identity()));
    co_await engine::WaitSeconds{PrefabDestructTime};
    GlobalComponent::PoolManager::Instance().ReturnToPool(shown);
}

void ExplosionSFX::remapReferences(const engine::CloneMap& map) {
    for (engine::Ref<engine::ParticleSystem>& p : emmiters) p = map.map(p);
    ExplosionPrefab = map.map(ExplosionPrefab);
}

}  // namespace Game
