#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class ParticleSystem;
}

namespace Game {

// Stops the emission of the particle system on the same object
// DelayBeforeFade + StartedFadeProgress seconds after each enabling; the
// particles already out live on.
class FadeOutParticles : public engine::Behaviour {
    ENGINE_TYPE(FadeOutParticles)

public:
    float DelayBeforeFade = 0.0f;
    float StartedFadeProgress = 1.0f;
    engine::Ref<engine::ParticleSystem> emitter;
    float minEmission = 0.0f;
    float maxEmission = 0.0f;
    float delayTimer = 0.0f;
    float fadeOutProgress = 0.0f;

    FadeOutParticles() = default;
    FadeOutParticles(const FadeOutParticles&) = default;
    void remapReferences(const engine::CloneMap& map) override { emitter = map.map(emitter); }

    void onWake() override;
    void onEnable() override;
    void onUpdate() override;
};

}  // namespace Game
