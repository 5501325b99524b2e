/*
 * The rig is moved before its systems emit, so the burst starts at the hit point; entries whose
 * system is gone are skipped.
 */
#include "weapons/BaseHitEffect.hpp"

#include "engine/scene/Transform.hpp"

namespace Game {

void BaseHitEffect::Emit(engine::Vec3 pos) {
    transform().setPosition(pos);
    for (const engine::Ref<engine::ParticleSystem>& system : m_Particles)
        if (engine::ParticleSystem* p = system.get()) p->emit(countEmit);
}

void BaseHitEffect::remapReferences(const engine::CloneMap& map) {
    for (engine::Ref<engine::ParticleSystem>& system : m_Particles) system = map.map(system);
}

}  // namespace Game
