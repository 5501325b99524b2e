#pragma once
// The inverse-kinematics solvers the animator runs on the bone transforms
// after its pose is written: a two-bone limb reaching for a point, and a
// look-at turning spine, neck and head towards a point.
#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"

namespace engine {

class Transform;

namespace ik {

// Turns `upper` and `lower` so that `end` reaches `target` blended in by
// `positionWeight` from where the animation put it, as far as the limb
// reaches (an out-of-reach target straightens the limb towards it, stopping a
// hair short of full stretch). The limb bends in the plane it bends in now,
// turned towards `hint` by `hintWeight` (elbows, knees). Nothing changes when
// the weight is 0 or the limb has no length.
void solveTwoBone(Transform& upper, Transform& lower, Transform& end, Vec3 target, float positionWeight, Vec3 hint,
                  float hintWeight);

// Turns `end` towards the world rotation `rotation` by `weight`.
void rotateEnd(Transform& end, Quat rotation, float weight);

struct LookAtChain {
    Transform* body[3] = {nullptr, nullptr, nullptr};  // spine, chest, upper chest (any may be missing)
    Transform* neck = nullptr;
    Transform* head = nullptr;
    // The head's looking direction in its own frame (the model's forward at bind time).
    Vec3 headAxis = Vec3::forward();
};

struct LookAtWeights {
    float weight = 0.0f;  // all of it; 0 switches the look-at off
    float body = 0.0f;    // share taken by the spine bones
    float head = 1.0f;    // share of what is left taken by neck and head
    float eyes = 0.0f;    // models here have no eye bones; kept for callers
    float clamp = 0.5f;   // 0: free; 0.5: at most 90 degrees off the current look; 1: no turn
};

// Turns the chain so the head looks towards `target`; each weight is limited to [0, 1].
void solveLookAt(const LookAtChain& chain, Vec3 target, const LookAtWeights& weights);

}  // namespace ik
}  // namespace engine
