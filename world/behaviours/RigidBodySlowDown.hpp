#pragma once
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace Game {

// Keeps a loose body attached to a moving parent from flying off: its speed
// relative to the main body is held to MaxSpeed, and once it is more than 1.5
// times its start distance from the parent it is put back at that distance,
// on the same side.
class RigidBodySlowDown : public engine::Behaviour {
public:
    float MaxSpeed = 3.0f;
    engine::Ref<engine::Rigidbody> MainRigidbody;
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::Transform> parrantTransform;
    float StartDistanceToParant = 0.0f;
    float distanceToParrant = 0.0f;

    // Takes its own body and its parent and measures the start distance.
    void onStart() override;
    void onUpdate() override;
};

}  // namespace Game
