#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace engine {
class Projector;
}

namespace Game::Character::Extras {

// The ground marker of way-point clicks: a projector placed above the point
// that pulses twice while it shrinks from FovMax toward FovMin over
// AnimTimeout seconds, then stays at FovMax.
class RTSProjector : public engine::Behaviour {
    ENGINE_TYPE(RTSProjector)

    float AnimTimeout = 0.5f;
    float Distance = 10.0f;
    float FovMax = 30.0f;
    float FovMin = 10.0f;
    engine::Ref<engine::Projector> projector;
    float timeout = 0.0f;

    // The marker of the scene; nullptr before one wakes.
    static RTSProjector* Instance() { return instance.get(); }

    // Marks the point in the colour: the projector on at FovMax, the pulse
    // restarted, the marker Distance above the point.
    void Project(engine::Vec3 position, engine::Color color);
    void Enable();
    void Disable();

    // Takes the projector of its object and becomes the instance.
    void onWake() override;
    void onUpdate() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    static inline SceneInstance<RTSProjector> instance{"RTSProjector"};
};

}  // namespace Game::Character::Extras
