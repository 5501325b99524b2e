#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace engine {
class ParticleSystem;
}

namespace Game {

// The scene's larger sparks splash: its own particle systems, moved to the
// spot and played.
class SparksSFX : public engine::Behaviour {
    ENGINE_TYPE(SparksSFX)

    // Its own particle systems, collected when it wakes.
    std::vector<engine::Ref<engine::ParticleSystem>> emmiters;

    SparksSFX() = default;
    SparksSFX(const SparksSFX&) = default;

    // The splash player that woke last; nullptr when there is none.
    static SparksSFX* Instance() { return instance.get(); }

    void onWake() override;
    void Emit(engine::Vec3 pos);

    void remapReferences(const engine::CloneMap& map) override;

private:
    static inline SceneInstance<SparksSFX> instance{"SparksSFX"};
};

}  // namespace Game
