#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class ParticleSystem;
}

namespace Game {

// A set of particle systems that game events play and stop; derived classes
// choose the events (SetTriggerEvent / UnsetTriggerEvent). The base starts
// stopped and listens to nothing.
class TriggerableVFX : public engine::Behaviour {
    ENGINE_TYPE(TriggerableVFX)

    bool ShowDebug = false;
    std::vector<engine::Ref<engine::ParticleSystem>> ParticleSystems;

    TriggerableVFX() = default;
    TriggerableVFX(const TriggerableVFX&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // Plays every particle system in order.
    void StartVFX();
    // Stops every particle system.
    void StopVFX();

    // StopVFX, then SetTriggerEvent.
    void onStart() override;
    // StopVFX, then UnsetTriggerEvent.
    void onDestroy() override;

    virtual void SetTriggerEvent() {}
    virtual void UnsetTriggerEvent() {}

private:
    bool debugging() const;
};

}  // namespace Game
