#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class AudioClip;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace Game {

// The scene's one player of explosion effects: the sound and the particles
// of every blast. A blast's own effect template is taken from the pool and
// given back after PrefabDestructTime; without one, this object's own
// particle systems play at the blast.
class ExplosionSFX : public engine::Behaviour {
    ENGINE_TYPE(ExplosionSFX)

    float PrefabDestructTime = 3.0f;
    // Its own particle systems, collected on wake.
    std::vector<engine::Ref<engine::ParticleSystem>> emmiters;
    // The template of the current emission.
    engine::Ref<engine::GameObject> ExplosionPrefab;

    ExplosionSFX() = default;
    ExplosionSFX(const ExplosionSFX&) = default;

    // The one that woke last; nullptr when none.
    static ExplosionSFX* Instance() { return instance.get(); }

    void onWake() override;
    void Emit(engine::Vec3 pos, engine::GameObject* prefub);
    // With a clip, the clip is played at pos at customVolume.
    void Emit(engine::Vec3 pos, engine::GameObject* prefub, std::shared_ptr<engine::AudioClip> customSound,
              float customVolume);

    void remapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine ShowPrefab(engine::Ref<engine::GameObject> prefab, engine::Vec3 pos);
    static inline engine::Ref<ExplosionSFX> instance;
};

}  // namespace Game
