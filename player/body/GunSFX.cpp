/*
 * Collects the particle systems below its object on waking and replays them at a given point and
 * direction on each Emit.
 */
#include "player/body/GunSFX.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace Game {

void GunSFX::onWake() {
    // Emptied first, so waking again does not list an emitter twice.
    emmiters.clear();
    for (engine::ParticleSystem* system : gameObject().getAllInChildren<engine::ParticleSystem>())
        emmiters.emplace_back(system);
}

void GunSFX::Emit(engine::Vec3 pos, engine::Vec3 direction) {
    engine::Transform& t = transform();
    t.setPosition(pos);
    t.setForward(direction);
    for (const engine::Ref<engine::ParticleSystem>& emitter : emmiters)
        if (engine::ParticleSystem* system = emitter.get()) system->play(false);
}

void GunSFX::remapReferences(const engine::CloneMap& map) {
    // A copied list still refers to the source's emitters until this mapping.
    for (engine::Ref<engine::ParticleSystem>& emitter : emmiters) emitter = map.map(emitter);
}

}  // namespace Game
