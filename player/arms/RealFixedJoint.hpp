#pragma once
#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Transform;
}

namespace Game {

// A two-bone arm solver on the upper-arm bone: after each frame's animation
// it bends the upper arm and the forearm so that the hand reaches Target,
// with the body's root held in a fixed pose while solving, and blends the
// solved rotations over the animated ones by Transition.
//
// The blend and the two Euler offsets work on the bones' local rotations, so
// that the root's pose while solving does not leak into the result: with
// Transition 0 the arm keeps its animated pose plus the offsets. A target
// nearer than the two bones can bend to leaves the arm as animated.
class RealFixedJoint : public engine::Behaviour {
    ENGINE_TYPE(RealFixedJoint)

    // Not used by the solver.
    bool Debug = false;
    engine::Ref<engine::Transform> Forearm;
    engine::Ref<engine::Transform> Hand;
    engine::Ref<engine::Transform> Target;
    // The body's root, held at OfsetRotation while solving.
    engine::Ref<engine::Transform> RooTransform;
    engine::Vec3 OfsetRotation{90.0f, 0.0f, 0.0f};
    // Added to the forearm's Euler angles after solving.
    engine::Vec3 ForearmOfsetRotation{90.0f, 0.0f, 0.0f};
    // Added to the upper arm's Euler angles after solving.
    engine::Vec3 HandOfsetRotation{90.0f, 0.0f, 0.0f};
    // From the animated pose (0) to the solved one (1); clamped every frame.
    float Transition = 0.1f;
    // Swivel of the arm around the shoulder-target line, degrees.
    float elbowAngle = 0.0f;
    // The two helpers "JointStart" and "JointEnd" (a child of the first).
    engine::Ref<engine::Transform> armIK;
    engine::Ref<engine::Transform> armRotation;
    float upperArmLength = 0.0f;
    float forearmLength = 0.0f;
    float armLength = 0.0f;

    RealFixedJoint() = default;
    RealFixedJoint(const RealFixedJoint&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // Makes the helpers and measures the bones.
    void onStart() override;
    // The solve, after the frame's animation.
    void onPostUpdate() override;
    void onDestroy() override;
};

}  // namespace Game
