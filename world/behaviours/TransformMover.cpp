/*
 * Feeds one Move from either the frame or the physics callback, as MoveInFixedUpdate selects, so
 * the two never both move the target.
 */
#include "world/behaviours/TransformMover.hpp"

#include "engine/host/Engine.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"

namespace Game {

void TransformMover::onUpdate() {
    if (!MoveInFixedUpdate) Move(engine::Engine::current().time().delta());
}

void TransformMover::onPhysicsStep() {
    if (MoveInFixedUpdate) Move(engine::Engine::current().time().delta());
}

void TransformMover::Move(float dt) {
    engine::Transform* target = Target.get();
    if (!target) return;
    target->setPosition(target->position() + target->transformVector(Speed * dt));
    // The length is the rate, the direction the axis: (0, 90, 0) over 0.5 s turns 45 degrees about
    // y.
    const float degreesPerSecond = Rotation.magnitude();
    if (degreesPerSecond > 0.00001f)
        target->rotate(Rotation / degreesPerSecond, degreesPerSecond * dt, engine::Space::Self);
}

}  // namespace Game
