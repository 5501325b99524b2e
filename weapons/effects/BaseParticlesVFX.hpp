#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "weapons/effects/BaseFX.hpp"

namespace engine {
class ParticleSystem;
}

namespace Game {

// A timed effect that plays its particle systems while it runs and stops
// them when it stops.
class BaseParticlesVFX : public BaseFX {
    ENGINE_TYPE(BaseParticlesVFX)

    bool DebugLog_BaseParticlesVFX = false;
    std::vector<engine::Ref<engine::ParticleSystem>> ParticleEffects;

    BaseParticlesVFX() = default;
    BaseParticlesVFX(const BaseParticlesVFX&) = default;

    // The timer start, then ActivateFX.
    void StartEffect() override;
    // The timer stop, then DeactivateFX.
    void StopEffect() override;
    // Plays every system of ParticleEffects.
    void ActivateFX() override;
    // Stops every system of ParticleEffects.
    void DeactivateFX() override;

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
