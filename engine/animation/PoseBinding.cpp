/*
 * Resolves clip curve paths to bones once, then blends sampled clips into a pose on every update.
 * An update runs beginPose, then beginLayer, addClip per clip and endLayer for each layer in turn,
 * then write. Weighted sums gather in layer_, endLayer folds them into the pose arrays, and write
 * copies those to the transforms. The blended_ flags set by endLayer tell write which bones moved
 * and the next beginPose which to reset. HumanoidBinding separately looks up an avatar's bones for
 * direct access.
 */
#include "engine/animation/PoseBinding.hpp"

#include <map>

#include "engine/scene/Transform.hpp"

namespace engine {
namespace {

// An entry covers its own bone and everything below it. The '/' test stops partial names from
// matching: "Hips/Spine" covers "Hips/Spine/Chest" but not "Hips/Spine1".
bool inMask(const std::string& path, const std::vector<std::string>& mask) {
    if (mask.empty()) return true;
    for (const std::string& entry : mask) {
        if (path == entry) return true;
        if (path.size() > entry.size() && path.compare(0, entry.size(), entry) == 0 && path[entry.size()] == '/')
            return true;
    }
    return false;
}

// The sum is not a unit quaternion; endLayer normalises it once all shares are in.
void addScaled(Quat& sum, const Quat& q, float w) {
    sum.x += q.x * w;
    sum.y += q.y * w;
    sum.z += q.z * w;
    sum.w += q.w * w;
}

// q on the same side of the 4D sphere as `reference`, so sums blend the short way.
Quat alignedTo(Quat q, const Quat& reference) {
    // q and -q are the same rotation, but summing them with opposite signs would cancel instead of
    // blend.
    if (dot(q, reference) < 0.0f) return {-q.x, -q.y, -q.z, -q.w};
    return q;
}

}  // namespace

void PoseBinding::bind(Transform& root, const std::vector<ClipRef>& clips,
                       const std::vector<std::vector<std::string>>& masks, const std::vector<std::string>& turned) {
    // The previous bones are kept until the end of bind so that their bind poses can be carried
    // over.
    std::vector<Bone> old = std::move(bones_);
    bones_.clear();
    clips_ = clips;
    clipBones_.assign(clips.size(), {});
    std::map<std::string, int, std::less<>> byPath;
    // The bone at `path`, bound on first use; -1 when the path finds none.
    const auto boneAt = [&](const std::string& path) {
        auto found = byPath.find(path);
        if (found != byPath.end()) return found->second;
        int index = -1;
        if (Transform* t = path.empty() ? nullptr : root.find(path)) {
            Bone bone;
            bone.transform = t;
            bone.path = path;
            bone.bindPosition = t->localPosition();
            bone.bindRotation = t->localRotation();
            // On a rebind the transform may hold an animated pose. A bone known under the same
            // transform and path therefore takes its earlier bind pose, not the one just read.
            for (const Bone& before : old) {
                if (before.transform.get() == t && before.path == path) {
                    bone.bindPosition = before.bindPosition;
                    bone.bindRotation = before.bindRotation;
                }
            }
            // Derived only now, so that it matches a carried-over bind rotation.
            bone.bindEuler = bone.bindRotation.eulerAngles();
            index = static_cast<int>(bones_.size());
            bones_.push_back(std::move(bone));
        }
        // Misses are stored too, so a path that finds nothing is searched for only once.
        byPath.emplace(path, index);
        return index;
    };
    for (std::size_t slot = 0; slot < clips.size(); ++slot) {
        const AnimationClip* clip = clips[slot].get();
        // An empty slot keeps an empty table; addClip returns on the null clip before reading it.
        if (!clip) continue;
        std::vector<int>& table = clipBones_[slot];
        table.assign(clip->bones.size(), -1);
        for (std::size_t j = 0; j < clip->bones.size(); ++j) {
            const BoneCurves& curves = clip->bones[j];
            const int index = boneAt(curves.path);
            table[j] = index;
            if (index < 0) continue;
            // Flags add up over all clips: one clip keying a channel is enough for write to set
            // it.
            bones_[static_cast<std::size_t>(index)].position |= curves.position.any();
            bones_[static_cast<std::size_t>(index)].rotation |= curves.rotation.any();
        }
    }
    for (const std::string& path : turned) {
        const int index = boneAt(path);
        if (index >= 0) bones_[static_cast<std::size_t>(index)].rotation = true;
    }
    // Masks are resolved per bone here, after the last bone is bound, so endLayer needs no string
    // comparisons.
    inMask_.assign(masks.size(), {});
    for (std::size_t l = 0; l < masks.size(); ++l) {
        inMask_[l].resize(bones_.size());
        for (std::size_t i = 0; i < bones_.size(); ++i) inMask_[l][i] = inMask(bones_[i].path, masks[l]) ? 1 : 0;
    }
    // The pose starts at the bind pose, which beginPose keeps for every bone
    // no layer moved.
    posePosition_.resize(bones_.size());
    poseRotation_.resize(bones_.size());
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        posePosition_[i] = bones_[i].bindPosition;
        poseRotation_[i] = bones_[i].bindRotation;
    }
    layer_.assign(bones_.size(), Accumulator{});
    touched_.clear();
    touched_.reserve(bones_.size());
    blended_.assign(bones_.size(), 0);
    atBind_.assign(bones_.size(), 0);
}

void PoseBinding::clear() {
    bones_.clear();
    clips_.clear();
    clipBones_.clear();
    inMask_.clear();
    posePosition_.clear();
    poseRotation_.clear();
    layer_.clear();
    touched_.clear();
    blended_.clear();
    atBind_.clear();
}

const AnimationClip* PoseBinding::boundClip(int slot) const {
    return slot >= 0 && slot < static_cast<int>(clips_.size()) ? clips_[static_cast<std::size_t>(slot)].get() : nullptr;
}

void PoseBinding::beginPose() {
    // Only a bone some layer blended last time holds anything but its bind
    // pose: every change endLayer makes to a bone's pose marks it blended.
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        if (!blended_[i]) continue;
        posePosition_[i] = bones_[i].bindPosition;
        poseRotation_[i] = bones_[i].bindRotation;
        blended_[i] = 0;
    }
}

void PoseBinding::beginLayer() {
    // Clearing only the touched entries leaves the whole of layer_ zeroed without visiting every
    // bone.
    for (const int i : touched_) layer_[static_cast<std::size_t>(i)] = Accumulator{};
    touched_.clear();
    layerClipWeight_ = 0.0f;
}

void PoseBinding::addClip(int slot, float time, float weight, bool additive) {
    const AnimationClip* clip = boundClip(slot);
    // Written as a negated comparison so that a NaN weight is rejected as well.
    if (!clip || !(weight > 0.0f)) return;
    // Counts the clip's weight for the whole layer, even for bones it does not animate; endLayer
    // uses the difference to fill in the bind pose.
    layerClipWeight_ += weight;
    const std::vector<int>& table = clipBones_[static_cast<std::size_t>(slot)];
    for (std::size_t j = 0; j < clip->bones.size(); ++j) {
        const int index = table[j];
        if (index < 0) continue;
        const BoneCurves& curves = clip->bones[j];
        const Bone& bone = bones_[static_cast<std::size_t>(index)];
        Accumulator& acc = layer_[static_cast<std::size_t>(index)];
        // Must run before the weights below are raised: zero weights mean the bone is not listed
        // yet, which keeps each index in touched_ once.
        if (!(acc.positionWeight > 0.0f) && !(acc.rotationWeight > 0.0f) &&
            (curves.position.any() || curves.rotation.any()))
            touched_.push_back(index);
        if (curves.position.any()) {
            Vec3 p = curves.position.evaluate(time, bone.bindPosition);
            if (additive) p -= curves.position.evaluate(0.0f, bone.bindPosition);
            acc.position += p * weight;
            acc.positionWeight += weight;
        }
        if (curves.rotation.any()) {
            Quat q = Quat::fromEuler(curves.rotation.evaluate(time, bone.bindEuler));
            // The turn since the first frame, in that frame's own axes: 10 degrees at time 0 and
            // 40 now, about one axis, give 30.
            if (additive) q = Quat::fromEuler(curves.rotation.evaluate(0.0f, bone.bindEuler)).inverse() * q;
            addScaled(acc.rotation, alignedTo(q, additive ? Quat::identity() : bone.bindRotation), weight);
            acc.rotationWeight += weight;
        }
    }
}

void PoseBinding::endLayer(int layer, float layerWeight, bool additive) {
    const float total = layerClipWeight_;
    // A layer whose clips had no weight, or an index without a mask, leaves the pose as it was.
    if (!(total > 0.0f) || !(layerWeight > 0.0f) || layer < 0 || layer >= static_cast<int>(inMask_.size())) return;
    const std::vector<char>& mask = inMask_[static_cast<std::size_t>(layer)];
    const bool full = layerWeight >= 1.0f;
    // Only bones a clip of this layer moved have anything to blend in.
    for (const int touched : touched_) {
        const std::size_t i = static_cast<std::size_t>(touched);
        // Skipped before blended_ is set, so a masked-out bone does not count as moved by this
        // layer.
        if (!mask[i]) continue;
        const Accumulator& acc = layer_[i];
        const Bone& bone = bones_[i];
        if (acc.positionWeight > 0.0f || acc.rotationWeight > 0.0f) blended_[i] = 1;
        if (acc.positionWeight > 0.0f) {
            if (additive) {
                // Dividing by the total dilutes clips by those that leave the bone alone: an
                // offset of 2 at weight 0.5 of 1 adds 1.
                posePosition_[i] += acc.position / total * layerWeight;
            } else {
                // Clips of the layer that leave this bone alone hold it at its bind pose.
                const Vec3 layerPose = (acc.position + bone.bindPosition * (total - acc.positionWeight)) / total;
                // Example: one clip at weight 0.75 of 1 puts x at 4 and the bind pose is 2, so
                // layerPose is (3 + 0.5) / 1 = 3.5. At layer weight 0.5 over a lower pose of 1.5,
                // the result is 2.5.
                posePosition_[i] = full ? layerPose : lerpUnclamped(posePosition_[i], layerPose, layerWeight);
            }
        }
        if (acc.rotationWeight > 0.0f) {
            Quat sum = acc.rotation;
            const float rest = total - acc.rotationWeight;
            // Weight from clips without a rotation here goes to the neutral pose: no turn for an
            // additive layer, the bind rotation otherwise.
            if (rest > 0.0f) addScaled(sum, additive ? Quat::identity() : bone.bindRotation, rest);
            const Quat layerPose = sum.normalized();
            // The additive turn multiplies on the right, matching the order in which addClip
            // formed it, so it applies in the bone's local frame.
            if (additive)
                poseRotation_[i] =
                    (poseRotation_[i] * (full ? layerPose : slerp(Quat::identity(), layerPose, layerWeight)))
                        .normalized();
            else poseRotation_[i] = full ? layerPose : slerp(poseRotation_[i], layerPose, layerWeight);
        }
    }
}

void PoseBinding::write(bool onlyBlended) const {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        if (onlyBlended && !blended_[i]) continue;
        const Bone& bone = bones_[i];
        Transform* t = bone.transform.get();
        if (!t) continue;
        // Unchanged since it was set to its bind pose, which it is to take again.
        if (!blended_[i] && atBind_[i] == t->changeStamp()) continue;
        // A channel no clip animates is left alone, so values set on it elsewhere survive.
        if (bone.position) t->setLocalPosition(posePosition_[i]);
        // Every pose rotation is unit: a bind rotation read off the bone, or a blend normalised above.
        if (bone.rotation) t->setUnitLocalRotation(poseRotation_[i]);
        // Read after the setters, since the stamp must describe the transform as they left it.
        // Storing 0 for a blended bone lets a later write return it to its bind pose once blending
        // stops.
        atBind_[i] = blended_[i] ? 0 : t->changeStamp();
    }
}

void HumanoidBinding::bind(Transform& root, const Avatar* avatar) {
    // Reset first, so binding without a human avatar leaves no bones from an earlier one.
    bones.fill(Ref<Transform>());
    headAxis = Vec3::forward();
    if (!avatar || !avatar->isHuman()) return;
    for (int i = 0; i < kHumanBoneCount; ++i) {
        const std::string& path = avatar->bonePath(static_cast<HumanBone>(i));
        if (path.empty()) continue;
        bones[static_cast<std::size_t>(i)] = root.find(path);
    }
    if (Transform* head = bone(HumanBone::Head)) {
        // Takes the root's world forward into the head's frame, so the result depends on how the
        // head is posed at this call.
        const Vec3 axis = head->rotation().inverse() * root.forward();
        // The limit is on the squared length, so an axis shorter than 1e-5 is not normalised and
        // the default stays.
        if (axis.sqrMagnitude() > 1e-10f) headAxis = axis.normalized();
    }
}

Transform* HumanoidBinding::bone(HumanBone b) const {
    const int i = static_cast<int>(b);
    return i >= 0 && i < kHumanBoneCount ? bones[static_cast<std::size_t>(i)].get() : nullptr;
}

}  // namespace engine
