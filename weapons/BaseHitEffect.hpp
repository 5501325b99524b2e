#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// One particle rig per kind of hit effect serves every hit in the scene: a
// hit moves it to the hit point and makes each of its systems emit
// countEmit particles at once. No object is made per hit.
class BaseHitEffect : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> m_Particles;
    int countEmit = 1;

    // Moves the rig to pos; every system emits countEmit particles.
    virtual void Emit(engine::Vec3 pos);
    void remapReferences(const engine::CloneMap& map) override;

protected:
    BaseHitEffect() = default;
    BaseHitEffect(const BaseHitEffect&) = default;
};

}  // namespace Game
