#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class ParticleSystem;
}

namespace Game {

// The particle system on the same object emits while this object is enabled.
class EmitOnEnable : public engine::Behaviour {
    ENGINE_TYPE(EmitOnEnable)

public:
    engine::Ref<engine::ParticleSystem> emitter;

    EmitOnEnable() = default;
    EmitOnEnable(const EmitOnEnable&) = default;
    void remapReferences(const engine::CloneMap& map) override { emitter = map.map(emitter); }

    void onWake() override;
    void onEnable() override { SetEmission(true); }
    void onDisable() override { SetEmission(false); }

private:
    void SetEmission(bool on);
};

}  // namespace Game
