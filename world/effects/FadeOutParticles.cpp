/*
 * Runs two countdowns one after the other, then clears the emission flag; enabling restarts both
 * and turns emission back on.
 */
#include "world/effects/FadeOutParticles.hpp"

#include "engine/host/Engine.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::FadeOutParticles, "Game.FadeOutParticles", engine::Behaviour) {}

void FadeOutParticles::onWake() { emitter = engine::Ref<engine::ParticleSystem>(get<engine::ParticleSystem>()); }

void FadeOutParticles::onEnable() {
    delayTimer = DelayBeforeFade;
    fadeOutProgress = StartedFadeProgress;
    if (engine::ParticleSystem* system = emitter.get()) system->emission.enabled = true;
}

void FadeOutParticles::onUpdate() {
    engine::ParticleSystem* system = emitter.get();
    // A system that is not emitting pauses both countdowns, and once the flag is off nothing more
    // runs until the next enabling.
    if (!system || !system->isEmitting() || !system->emission.enabled) return;
    const float dt = engine::Engine::current().time().delta();
    if (delayTimer > 0.0f) {
        delayTimer -= dt;
        return;
    }
    // With 1.0 left and frames of 0.25 s, four updates count down and the fifth stops the
    // emission.
    if (fadeOutProgress > 0.0f) {
        fadeOutProgress -= dt;
        return;
    }
    system->emission.enabled = false;
}

}  // namespace Game
