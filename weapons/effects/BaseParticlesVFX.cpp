/*
 * Ties the base timer to playing and stopping particle systems; expiry in BaseFX comes through the
 * virtual StopEffect and so stops them too.
 */
#include "weapons/effects/BaseParticlesVFX.hpp"

#include "engine/render/ParticleSystem.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::BaseParticlesVFX, "Game.BaseParticlesVFX", Game::BaseFX) {}

void BaseParticlesVFX::StartEffect() {
    // The timer is set first, so an ActivateFX override already sees the effect as active with its
    // new stop time.
    BaseFX::StartEffect();
    ActivateFX();
}

void BaseParticlesVFX::StopEffect() {
    BaseFX::StopEffect();
    DeactivateFX();
}

void BaseParticlesVFX::ActivateFX() {
    for (const engine::Ref<engine::ParticleSystem>& p : ParticleEffects)
        if (engine::ParticleSystem* system = p.get()) system->play();
}

void BaseParticlesVFX::DeactivateFX() {
    for (const engine::Ref<engine::ParticleSystem>& p : ParticleEffects)
        if (engine::ParticleSystem* system = p.get()) system->stop();
}

void BaseParticlesVFX::remapReferences(const engine::CloneMap& map) {
    BaseFX::remapReferences(map);
    for (engine::Ref<engine::ParticleSystem>& p : ParticleEffects) p = map.map(p);
}

}  // namespace Game
