#pragma once
// The bones an animated hierarchy exposes to its clips, and the blending of
// sampled clips into one pose written onto them.
//
// Binding resolves every bone path that a clip animates below the animated
// object and remembers its pose at that moment (the bind pose). Each update
// the pose starts from the bind pose; every layer then blends its clips in:
// an override layer replaces, by its weight, what the layers below produced
// for the bones in its mask that its clips animate; an additive layer adds
// its clips' change since their first frame. Only bones that some clip
// animates are written, and only the channels (position, rotation) animated.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.hpp"
#include "engine/animation/Avatar.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"

namespace engine {

class Transform;

class PoseBinding {
public:
    struct Bone {
        Ref<Transform> transform;
        std::string path;
        Vec3 bindPosition;
        Quat bindRotation;
        Vec3 bindEuler;         // bindRotation's Euler angles, for rotation curves that key only some axes
        bool position = false;  // some clip animates its position
        bool rotation = false;
    };

    // Binds the bones that `clips` (one per slot, nulls allowed) animate below
    // `root`, and the rotation of the bones at `turned` (those IK may turn,
    // so they are posed every update even where no clip moves them); `masks`
    // holds each layer's mask (bone paths, each with everything below it;
    // empty: every bone). Bones bound before to the same transform keep their
    // bind pose; paths that find no bone are left out.
    void bind(Transform& root, const std::vector<ClipRef>& clips, const std::vector<std::vector<std::string>>& masks,
              const std::vector<std::string>& turned = {});
    void clear();

    const std::vector<Bone>& bones() const { return bones_; }
    // The clip each slot was bound with.
    const AnimationClip* boundClip(int slot) const;

    // --- one update ---
    void beginPose();
    void beginLayer();
    // Adds the clip of `slot` sampled at `time` seconds (within one cycle) with `weight`.
    void addClip(int slot, float time, float weight, bool additive);
    void endLayer(int layer, float layerWeight, bool additive);
    // Writes the pose onto the bones; with `onlyBlended`, only the bones some
    // layer of this pose moved (the others keep whatever they hold).
    void write(bool onlyBlended = false) const;

private:
    struct Accumulator {
        Vec3 position;
        Quat rotation{0.0f, 0.0f, 0.0f, 0.0f};
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };

    std::vector<Bone> bones_;
    std::vector<ClipRef> clips_;               // by slot
    std::vector<std::vector<int>> clipBones_;  // by slot: bone index of each of the clip's curves (-1: unbound)
    std::vector<std::vector<char>> inMask_;    // by layer, by bone
    std::vector<Vec3> posePosition_;
    std::vector<Quat> poseRotation_;
    std::vector<Accumulator> layer_;
    std::vector<int> touched_;   // bones with something in layer_, each once
    std::vector<char> blended_;  // by bone: some layer of this pose moved it
    // By bone: its transform's change stamp right after write() set it to its
    // bind pose, so a bone nobody moved since is not set again; 0 otherwise.
    mutable std::vector<std::uint64_t> atBind_;
    float layerClipWeight_ = 0.0f;
};

// The humanoid bones of an animated hierarchy, resolved through its avatar.
struct HumanoidBinding {
    std::array<Ref<Transform>, kHumanBoneCount> bones{};
    Vec3 headAxis = Vec3::forward();  // the model's forward in the head's frame at bind time

    void bind(Transform& root, const Avatar* avatar);
    Transform* bone(HumanBone b) const;
};

}  // namespace engine
