#pragma once
// The humanoid bone hierarchy of the game's character models, made of plain
// objects (no mesh, no skinning), with the avatar that maps it, so templates
// can give the hero and the NPCs a body before their art exists.
//
// Built under the model object in the T-pose, facing +z, the feet at the
// model's origin, under one skeleton root:
//   metarig / hips / spine / chest / neck / head
//                           chest / shoulder.L / upper_arm.L / forearm.L / hand.L   (and .R, mirrored on x)
//                    hips / thigh.L / shin.L / foot.L / toe.L                       (and .R)
// or, in the Mixamo naming:
//   Armature / mixamorig:Hips / mixamorig:Spine / mixamorig:Spine1 / mixamorig:Spine2 / ...
// (bone names in content/animation/AnimatorNames.hpp).
#include <string>

#include "engine/animation/Avatar.hpp"

namespace engine {
class GameObject;
}

namespace content::skeletons {

enum class SkeletonNaming {
    Metarig,  // "metarig/hips/spine/chest/..."
    Mixamo,   // "Armature/mixamorig:Hips/mixamorig:Spine/..."
};

struct HumanoidSkeleton {
    engine::GameObject* root = nullptr;  // "metarig" or "Armature"; null when nothing was built
    engine::AvatarRef avatar;            // paths from the animated object; null when nothing was built
};

// The bone's path below the model object ("metarig/hips/spine"); empty for a
// bone the naming does not have (the metarig has no upper chest).
std::string humanoidBonePath(engine::HumanBone bone, SkeletonNaming naming = SkeletonNaming::Metarig);

// Builds the skeleton under `model` and returns it with its avatar, named
// "<model name>Avatar". The avatar's paths run from `animated`, the object
// whose animator plays the skeleton: the model itself (null) or one of its
// ancestors. Nothing is built (error log, empty result) when `animated` is not
// the model or above it, or the model already has a child of the root's name.
HumanoidSkeleton buildHumanoidSkeleton(engine::GameObject& model, SkeletonNaming naming = SkeletonNaming::Metarig,
                                       const engine::GameObject* animated = nullptr);

}  // namespace content::skeletons
