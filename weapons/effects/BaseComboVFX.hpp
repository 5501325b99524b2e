#pragma once
#include <vector>

#include "weapons/effects/BaseParticlesVFX.hpp"

namespace Game {

// A particle effect that also fires a one-particle burst of each of its
// one-shot systems whenever it shows.
class BaseComboVFX : public BaseParticlesVFX {
    ENGINE_TYPE(BaseComboVFX)

    bool DebugLog_BaseComboVFX = false;
    std::vector<engine::Ref<engine::ParticleSystem>> OneshotParticles;

    BaseComboVFX() = default;
    BaseComboVFX(const BaseComboVFX&) = default;

    // Plays the particle effects, then every one-shot system emits one particle.
    void ActivateFX() override;

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
