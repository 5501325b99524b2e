#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// The muzzle effect of a gun: its particle systems, collected from its
// hierarchy when it wakes, played at the muzzle on each shot.
class GunSFX : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> emmiters;

    GunSFX() = default;
    GunSFX(const GunSFX&) = default;

    void onWake() override;
    // Moves the effect to pos, turns its forward to direction and plays every emitter.
    void Emit(engine::Vec3 pos, engine::Vec3 direction);
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
