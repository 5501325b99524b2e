#pragma once
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace Game {

// Keeps a ragdoll that fell into water afloat at the surface: its hips are
// lifted toward the water height and held from drifting. A floating body
// the player can no longer see goes back to its pool.
class RagdollDrowning : public engine::Behaviour {
    ENGINE_TYPE(RagdollDrowning)

    // Upward force per metre the hips lie below the surface.
    static constexpr float FloatingForce = 1100.0f;
    // Horizontal speed (m/s, per axis) the floating hips keep at most.
    static constexpr float ClampVelocity = 0.5f;

    float waterHight = 0.0f;
    engine::Ref<engine::Rigidbody> hips;
    bool isInit = false;

    RagdollDrowning() = default;
    RagdollDrowning(const RagdollDrowning&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // Starts floating the body of `hipsTransform` at `waterHeight`; the
    // body stops first.
    void Init(engine::Transform& hipsTransform, float waterHeight);
    void onDisable() override { isInit = false; }
    void onPhysicsStep() override;
};

}  // namespace Game
