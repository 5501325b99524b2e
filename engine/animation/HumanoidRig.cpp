/*
 * Turns one constant table of bones into a tree of GameObjects and the avatar that maps it.
 * build() creates the objects and takes their paths from the same parent links, so the two agree;
 * path() answers from the table alone, without a built skeleton.
 */
#include "engine/animation/HumanoidRig.hpp"

#include <utility>
#include <vector>

#include "engine/math/Vec3.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace engine::humanoidrig {
namespace {

// One table row. The parent is a row number in kBones, not a HumanBone value: LeftUpperArm has
// parent 6, the LeftShoulder row. Inserting a row means renumbering the links to the rows after
// it.
struct RigBone {
    HumanBone bone;
    int parent;  // index in kBones, -1 for the root's child
    Vec3 offset;
};

// Parents come before their children.
constexpr RigBone kBones[] = {
    {HumanBone::Hips, -1, {0.0f, 1.0f, 0.0f}},           {HumanBone::Spine, 0, {0.0f, 0.1f, 0.0f}},
    {HumanBone::Chest, 1, {0.0f, 0.15f, 0.0f}},          {HumanBone::UpperChest, 2, {0.0f, 0.15f, 0.0f}},
    {HumanBone::Neck, 3, {0.0f, 0.15f, 0.0f}},           {HumanBone::Head, 4, {0.0f, 0.1f, 0.0f}},
    {HumanBone::LeftShoulder, 3, {-0.05f, 0.1f, 0.0f}},  {HumanBone::LeftUpperArm, 6, {-0.1f, 0.0f, 0.0f}},
    {HumanBone::LeftLowerArm, 7, {-0.3f, 0.0f, 0.0f}},   {HumanBone::LeftHand, 8, {-0.25f, 0.0f, 0.0f}},
    {HumanBone::RightShoulder, 3, {0.05f, 0.1f, 0.0f}},  {HumanBone::RightUpperArm, 10, {0.1f, 0.0f, 0.0f}},
    {HumanBone::RightLowerArm, 11, {0.3f, 0.0f, 0.0f}},  {HumanBone::RightHand, 12, {0.25f, 0.0f, 0.0f}},
    {HumanBone::LeftUpperLeg, 0, {-0.1f, -0.05f, 0.0f}}, {HumanBone::LeftLowerLeg, 14, {0.0f, -0.45f, 0.0f}},
    {HumanBone::LeftFoot, 15, {0.0f, -0.45f, 0.0f}},     {HumanBone::LeftToes, 16, {0.0f, -0.05f, 0.12f}},
    {HumanBone::RightUpperLeg, 0, {0.1f, -0.05f, 0.0f}}, {HumanBone::RightLowerLeg, 18, {0.0f, -0.45f, 0.0f}},
    {HumanBone::RightFoot, 19, {0.0f, -0.45f, 0.0f}},    {HumanBone::RightToes, 20, {0.0f, -0.05f, 0.12f}},
};

// Walks up and prepends each parent: row 2 gives Chest, then Spine/Chest, then Hips/Spine/Chest.
// The root's own name is left out.
std::string pathOf(int index) {
    std::string p(humanBoneName(kBones[index].bone));
    for (int parent = kBones[index].parent; parent >= 0; parent = kBones[parent].parent)
        p = std::string(humanBoneName(kBones[parent].bone)) + "/" + p;
    return p;
}

}  // namespace

std::string path(HumanBone bone) {
    // Searched rather than indexed, because the rows follow the limbs and not the enum order.
    for (int i = 0; i < static_cast<int>(std::size(kBones)); ++i)
        if (kBones[i].bone == bone) return pathOf(i);
    return {};
}

AvatarRef build(GameObject& root) {
    std::vector<GameObject*> made;
    std::vector<std::pair<HumanBone, std::string>> map;
    for (int i = 0; i < static_cast<int>(std::size(kBones)); ++i) {
        const RigBone& b = kBones[i];
        // made runs parallel to kBones, so this lookup works only because a parent's row comes
        // before its children's.
        GameObject& parent = b.parent < 0 ? root : *made[static_cast<std::size_t>(b.parent)];
        GameObject& bone = parent.createChild(std::string(humanBoneName(b.bone)));
        bone.transform().setLocalPosition(b.offset);
        made.push_back(&bone);
        map.emplace_back(b.bone, pathOf(i));
    }
    return Avatar::humanoid(std::string(root.name()) + "Avatar", map);
}

}  // namespace engine::humanoidrig
