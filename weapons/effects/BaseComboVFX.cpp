/*
 * Adds single emitted particles to the base effect: the inherited StartEffect reaches this
 * ActivateFX through the virtual call, so a repeated start emits again. Stopping does not touch
 * the one-shot systems.
 */
#include "weapons/effects/BaseComboVFX.hpp"

#include "engine/render/ParticleSystem.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::BaseComboVFX, "Game.BaseComboVFX", Game::BaseParticlesVFX) {}

void BaseComboVFX::ActivateFX() {
    BaseParticlesVFX::ActivateFX();
    for (const engine::Ref<engine::ParticleSystem>& p : OneshotParticles)
        if (engine::ParticleSystem* system = p.get()) system->emit(1);
}

void BaseComboVFX::remapReferences(const engine::CloneMap& map) {
    BaseParticlesVFX::remapReferences(map);
    for (engine::Ref<engine::ParticleSystem>& p : OneshotParticles) p = map.map(p);
}

}  // namespace Game
