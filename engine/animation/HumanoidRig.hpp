#pragma once
// A humanoid skeleton made of plain objects (no mesh, no skinning): a
// deterministic model for animators, their clips and IK, in tests, benchmarks
// and content that needs a body before its art exists.
//
// Built under `root` in the T-pose, facing +z, the feet at the root's origin:
//   Hips (0, 1, 0)
//     Spine (0, 0.1, 0) / Chest (0, 0.15, 0) / UpperChest (0, 0.15, 0)
//       Neck (0, 0.15, 0) / Head (0, 0.1, 0)
//       LeftShoulder (-0.05, 0.1, 0) / LeftUpperArm (-0.1, 0, 0) / LeftLowerArm (-0.3, 0, 0) / LeftHand (-0.25, 0, 0)
//       RightShoulder ... mirrored on x
//     LeftUpperLeg (-0.1, -0.05, 0) / LeftLowerLeg (0, -0.45, 0) / LeftFoot (0, -0.45, 0) / LeftToes (0, -0.05, 0.12)
//     RightUpperLeg ... mirrored on x
// Bone objects are named after their HumanBone ("LeftLowerArm").
#include <string>

#include "engine/animation/Avatar.hpp"

namespace engine {

class GameObject;

namespace humanoidrig {

// The bone's path below the root ("Hips/Spine/Chest").
std::string path(HumanBone bone);
// Builds the skeleton under `root` and returns the avatar that maps it.
AvatarRef build(GameObject& root);

}  // namespace humanoidrig
}  // namespace engine
