#pragma once
#include <optional>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/update/SlowUpdateProc.hpp"

namespace engine {
class Transform;
class WheelCollider;
}  // namespace engine

namespace Game {

// Keeps a wheel's visible model on its wheel collider, and lets the
// collider grow while the wheel is in the air (up to 1.4 x its radius) and
// shrink back once it touches the ground, every 0.1 s.
class SimpleWheelController : public engine::Behaviour {
    ENGINE_TYPE(SimpleWheelController)

    engine::Ref<engine::WheelCollider> Wheel;
    engine::Ref<engine::Transform> WheelModel;
    // A bike wheel's fixed ground-plane position.
    engine::Ref<engine::Transform> WheelPoint;
    bool IsBikeWheel = false;
    float maxWheelRadius = 0.0f;
    float startWheelRadius = 0.0f;

    SimpleWheelController() = default;
    SimpleWheelController(const SimpleWheelController&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // The collider's radius back to its start radius.
    void ResetWheelCollider();

    void onWake() override;
    void onUpdate() override;
    void onPhysicsStep() override;

private:
    void ResizeWheel();
    std::optional<GlobalComponent::SlowUpdateProc> slowUpdate;
};

}  // namespace Game
