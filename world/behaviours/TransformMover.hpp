#pragma once
#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Transform;
}

namespace Game {

// Moves and turns a transform at constant rates, every frame or, with
// MoveInFixedUpdate, every physics step.
class TransformMover : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> Target;
    // Units per second along the target's own axes (its rotation and scale apply).
    engine::Vec3 Speed;
    // Axis times degrees per second, in the target's own space; a length of
    // at most 0.00001 turns nothing.
    engine::Vec3 Rotation;
    bool MoveInFixedUpdate = false;

    void onUpdate() override;
    void onPhysicsStep() override;

private:
    void Move(float dt);
};

}  // namespace Game
