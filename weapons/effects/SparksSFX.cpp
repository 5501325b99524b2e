/*
 * Gathers the particle systems under its object on waking, and on Emit moves the object to the
 * given point and plays them there.
 */
#include "weapons/effects/SparksSFX.hpp"

#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::SparksSFX, "Game.SparksSFX", engine::Behaviour) {}

void SparksSFX::onWake() {
    instance.set(*this);
    // Emptied first, because a copied component carries its source's list and a repeated wake
    // would add each system twice.
    emmiters.clear();
    for (engine::ParticleSystem* p : gameObject().getAllInChildren<engine::ParticleSystem>(true))
        emmiters.emplace_back(p);
}

void SparksSFX::Emit(engine::Vec3 pos) {
    transform().setPosition(pos);
    for (const engine::Ref<engine::ParticleSystem>& p : emmiters)
        if (engine::ParticleSystem* system = p.get()) system->play();
}

void SparksSFX::remapReferences(const engine::CloneMap& map) {
    for (engine::Ref<engine::ParticleSystem>& p : emmiters) p = map.map(p);
}

}  // namespace Game
