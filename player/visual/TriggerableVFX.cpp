/*
 * Plays or stops a list of particle systems as one group, skipping references that no longer
 * resolve. Start silences the group before hooking up the trigger, and destruction silences it
 * before unhooking; derived classes fill in those two hooks.
 */
#include "player/visual/TriggerableVFX.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "foundation/app/GameManager.hpp"

ENGINE_REGISTER_TYPE(Game::TriggerableVFX, "Game.TriggerableVFX", engine::Behaviour) {}

namespace Game {

void TriggerableVFX::remapReferences(const engine::CloneMap& map) {
    for (engine::Ref<engine::ParticleSystem>& p : ParticleSystems) p = map.map(p);
}

// Both the object's own flag and the game-wide one must be on, so a single object can be traced
// alone.
bool TriggerableVFX::debugging() const { return ShowDebug && Managers::GameManager::ShowDebugs; }

void TriggerableVFX::StartVFX() {
    if (debugging()) engine::log::info("We are starting..", this);
    for (const engine::Ref<engine::ParticleSystem>& p : ParticleSystems)
        if (engine::ParticleSystem* system = p.get()) system->play();
}

void TriggerableVFX::StopVFX() {
    if (debugging()) engine::log::info("Stop this shit!", this);
    for (const engine::Ref<engine::ParticleSystem>& p : ParticleSystems)
        if (engine::ParticleSystem* system = p.get()) system->stop();
}

void TriggerableVFX::onStart() {
    StopVFX();
    SetTriggerEvent();
}

void TriggerableVFX::onDestroy() {
    StopVFX();
    UnsetTriggerEvent();
}

}  // namespace Game
