#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace Game {

// The scene's larger blood splash: a splash template drawn at random from
// BloodSFXPrefabs, taken from the pool and given back after
// DestructPrefabTime seconds, or, without templates, this object's own
// particle systems played at the spot.
class BloodSFX : public engine::Behaviour {
    ENGINE_TYPE(BloodSFX)

    static constexpr float DestructPrefabTime = 5.0f;

    std::vector<engine::Ref<engine::GameObject>> BloodSFXPrefabs;
    // Its own particle systems, collected when it wakes.
    std::vector<engine::Ref<engine::ParticleSystem>> emmiters;

    BloodSFX() = default;
    BloodSFX(const BloodSFX&) = default;

    // The splash player that woke last; nullptr when there is none.
    static BloodSFX* Instance() { return instance.get(); }

    void onWake() override;
    void Emit(engine::Vec3 pos);

    void remapReferences(const engine::CloneMap& map) override;

private:
    static inline SceneInstance<BloodSFX> instance{"BloodSFX"};
};

}  // namespace Game
