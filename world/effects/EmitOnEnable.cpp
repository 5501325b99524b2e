/*
 * Looks up the particle system once on waking and flips its emission flag from the enable and
 * disable hooks; without one nothing happens.
 */
#include "world/effects/EmitOnEnable.hpp"

#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/GameObject.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::EmitOnEnable, "Game.EmitOnEnable", engine::Behaviour) {}

void EmitOnEnable::onWake() { emitter = engine::Ref<engine::ParticleSystem>(get<engine::ParticleSystem>()); }

void EmitOnEnable::SetEmission(bool on) {
    if (engine::ParticleSystem* system = emitter.get()) system->emission.enabled = on;
}

}  // namespace Game
