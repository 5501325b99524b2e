/*
 * Turns one of two constant bone tables into a hierarchy of empty child objects and an avatar that
 * maps each human bone to its object's path. The path lookup and the builder choose their table
 * through the same selector and spell paths with the same helper, so a looked-up path matches the
 * object that gets built. The builder checks its conditions before it creates anything, then walks
 * the table once, making objects and path entries side by side, and makes the avatar last. Nothing
 * is kept between calls.
 */
#include "content/skeletons/HumanoidSkeleton.hpp"

#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace content::skeletons {
namespace {

using engine::HumanBone;
using engine::Vec3;

// Rows name their parent by position, so inserting or removing a row means renumbering the parents
// that pointed past it.
struct Bone {
    HumanBone bone;
    int parent;   // index in the table, -1 for the child of the skeleton root
    Vec3 offset;  // local position in the T-pose, metres
    const char* name;
};

// Parents come before their children; the character's left is -x.
constexpr Bone kMetarig[] = {
    {HumanBone::Hips, -1, {0.0f, 1.0f, 0.0f}, "hips"},
    {HumanBone::Spine, 0, {0.0f, 0.1f, 0.0f}, "spine"},
    {HumanBone::Chest, 1, {0.0f, 0.25f, 0.0f}, "chest"},
    {HumanBone::Neck, 2, {0.0f, 0.2f, 0.0f}, "neck"},
    {HumanBone::Head, 3, {0.0f, 0.1f, 0.0f}, "head"},
    {HumanBone::LeftShoulder, 2, {-0.05f, 0.15f, 0.0f}, "shoulder.L"},
    {HumanBone::LeftUpperArm, 5, {-0.12f, 0.0f, 0.0f}, "upper_arm.L"},
    {HumanBone::LeftLowerArm, 6, {-0.28f, 0.0f, 0.0f}, "forearm.L"},
    {HumanBone::LeftHand, 7, {-0.25f, 0.0f, 0.0f}, "hand.L"},
    {HumanBone::RightShoulder, 2, {0.05f, 0.15f, 0.0f}, "shoulder.R"},
    {HumanBone::RightUpperArm, 9, {0.12f, 0.0f, 0.0f}, "upper_arm.R"},
    {HumanBone::RightLowerArm, 10, {0.28f, 0.0f, 0.0f}, "forearm.R"},
    {HumanBone::RightHand, 11, {0.25f, 0.0f, 0.0f}, "hand.R"},
    {HumanBone::LeftUpperLeg, 0, {-0.1f, -0.05f, 0.0f}, "thigh.L"},
    {HumanBone::LeftLowerLeg, 13, {0.0f, -0.45f, 0.0f}, "shin.L"},
    {HumanBone::LeftFoot, 14, {0.0f, -0.45f, 0.0f}, "foot.L"},
    {HumanBone::LeftToes, 15, {0.0f, -0.05f, 0.12f}, "toe.L"},
    {HumanBone::RightUpperLeg, 0, {0.1f, -0.05f, 0.0f}, "thigh.R"},
    {HumanBone::RightLowerLeg, 17, {0.0f, -0.45f, 0.0f}, "shin.R"},
    {HumanBone::RightFoot, 18, {0.0f, -0.45f, 0.0f}, "foot.R"},
    {HumanBone::RightToes, 19, {0.0f, -0.05f, 0.12f}, "toe.R"},
};

// The extra UpperChest row moves the neck and shoulders to parent 3 and shifts later indices by
// one against the metarig. The two chest offsets, 0.12 + 0.13, equal the metarig's single 0.25, so
// the neck ends at the same height in both: 1.0 + 0.1 + 0.25 + 0.2 = 1.55.
constexpr Bone kMixamo[] = {
    {HumanBone::Hips, -1, {0.0f, 1.0f, 0.0f}, "mixamorig:Hips"},
    {HumanBone::Spine, 0, {0.0f, 0.1f, 0.0f}, "mixamorig:Spine"},
    {HumanBone::Chest, 1, {0.0f, 0.12f, 0.0f}, "mixamorig:Spine1"},
    {HumanBone::UpperChest, 2, {0.0f, 0.13f, 0.0f}, "mixamorig:Spine2"},
    {HumanBone::Neck, 3, {0.0f, 0.2f, 0.0f}, "mixamorig:Neck"},
    {HumanBone::Head, 4, {0.0f, 0.1f, 0.0f}, "mixamorig:Head"},
    {HumanBone::LeftShoulder, 3, {-0.05f, 0.15f, 0.0f}, "mixamorig:LeftShoulder"},
    {HumanBone::LeftUpperArm, 6, {-0.12f, 0.0f, 0.0f}, "mixamorig:LeftArm"},
    {HumanBone::LeftLowerArm, 7, {-0.28f, 0.0f, 0.0f}, "mixamorig:LeftForeArm"},
    {HumanBone::LeftHand, 8, {-0.25f, 0.0f, 0.0f}, "mixamorig:LeftHand"},
    {HumanBone::RightShoulder, 3, {0.05f, 0.15f, 0.0f}, "mixamorig:RightShoulder"},
    {HumanBone::RightUpperArm, 10, {0.12f, 0.0f, 0.0f}, "mixamorig:RightArm"},
    {HumanBone::RightLowerArm, 11, {0.28f, 0.0f, 0.0f}, "mixamorig:RightForeArm"},
    {HumanBone::RightHand, 12, {0.25f, 0.0f, 0.0f}, "mixamorig:RightHand"},
    {HumanBone::LeftUpperLeg, 0, {-0.1f, -0.05f, 0.0f}, "mixamorig:LeftUpLeg"},
    {HumanBone::LeftLowerLeg, 14, {0.0f, -0.45f, 0.0f}, "mixamorig:LeftLeg"},
    {HumanBone::LeftFoot, 15, {0.0f, -0.45f, 0.0f}, "mixamorig:LeftFoot"},
    {HumanBone::LeftToes, 16, {0.0f, -0.05f, 0.12f}, "mixamorig:LeftToeBase"},
    {HumanBone::RightUpperLeg, 0, {0.1f, -0.05f, 0.0f}, "mixamorig:RightUpLeg"},
    {HumanBone::RightLowerLeg, 18, {0.0f, -0.45f, 0.0f}, "mixamorig:RightLeg"},
    {HumanBone::RightFoot, 19, {0.0f, -0.45f, 0.0f}, "mixamorig:RightFoot"},
    {HumanBone::RightToes, 20, {0.0f, -0.05f, 0.12f}, "mixamorig:RightToeBase"},
};

// A view of one table; the pointers lead to constants that live as long as the program, so it can
// be copied freely.
struct Naming {
    const char* root;
    const Bone* bones;
    int count;
};

// A value other than Mixamo gets the metarig.
Naming namingOf(SkeletonNaming naming) {
    if (naming == SkeletonNaming::Mixamo) return {"Armature", kMixamo, static_cast<int>(std::size(kMixamo))};
    return {"metarig", kMetarig, static_cast<int>(std::size(kMetarig))};
}

// "<root>/<bone>/.../<bone>" of table row `index`.
std::string pathOf(const Naming& n, int index) {
    std::string p = n.bones[index].name;
    // Climbs from the bone to the row with parent -1, putting each name in front. Metarig row 2
    // grows from "chest" to "spine/chest" to "hips/spine/chest", and the root's name is added
    // after the loop.
    for (int parent = n.bones[index].parent; parent >= 0; parent = n.bones[parent].parent)
        p = std::string(n.bones[parent].name) + "/" + p;
    return std::string(n.root) + "/" + p;
}

// Writes the path from `ancestor` down to `object` into `out` ("" when they
// are the same object); false when `ancestor` is neither `object` nor above it.
bool pathBetween(const engine::GameObject& ancestor, const engine::GameObject& object, std::string& out) {
    out.clear();
    for (const engine::GameObject* o = &object; o; o = o->parent()) {
        // Tested before the name is added, so the ancestor's own name stays out of the path: from
        // Hero to Hero/Body/Model the result is "Body/Model".
        if (o == &ancestor) return true;
        out = out.empty() ? std::string(o->name()) : std::string(o->name()) + "/" + out;
    }
    // By now `out` holds the names up to the topmost object, so it is of no use to the caller
    // after a false result.
    return false;
}

}  // namespace

std::string humanoidBonePath(HumanBone bone, SkeletonNaming naming) {
    const Naming n = namingOf(naming);
    // The path starts at the skeleton root. For an animator above the model, the names down to the
    // model have to be put in front, as the builder does with its prefix.
    for (int i = 0; i < n.count; ++i)
        if (n.bones[i].bone == bone) return pathOf(n, i);
    return {};
}

HumanoidSkeleton buildHumanoidSkeleton(engine::GameObject& model, SkeletonNaming naming,
                                       const engine::GameObject* animated) {
    const Naming n = namingOf(naming);
    std::string prefix;
    // A null `animated` skips the walk and leaves the prefix empty, the same outcome as passing
    // the model itself.
    if (animated && !pathBetween(*animated, model, prefix)) {
        engine::log::error("Humanoid skeleton: '" + std::string(animated->name()) + "' is not '" +
                               std::string(model.name()) + "' or above it; no skeleton is built",
                           &model);
        return {};
    }
    // Two children with the same name would share the same paths, so this has to be tested before
    // the root is created.
    if (model.findChild(n.root)) {
        engine::log::error("Humanoid skeleton: '" + std::string(model.name()) + "' already has a '" + n.root +
                               "'; no second skeleton is built",
                           &model);
        return {};
    }
    // The slash is added only to a real prefix: "Body" gives "Body/metarig/hips", while an empty
    // one must not give "/metarig/hips".
    if (!prefix.empty()) prefix += "/";

    HumanoidSkeleton made;
    made.root = &model.createChild(n.root);
    // Runs parallel to the table: objects[i] is the object of row i, so the loop must push exactly
    // one entry per row.
    std::vector<engine::GameObject*> objects;
    std::vector<std::pair<HumanBone, std::string>> map;
    for (int i = 0; i < n.count; ++i) {
        const Bone& b = n.bones[i];
        // Works only because parents come first in the table; a parent index not below `i` would
        // read past the end of `objects`.
        engine::GameObject& parent = b.parent < 0 ? *made.root : *objects[static_cast<std::size_t>(b.parent)];
        engine::GameObject& bone = parent.createChild(b.name);
        bone.transform().setLocalPosition(b.offset);
        objects.push_back(&bone);
        // Spelled from the same table names that were just given to createChild, so the two must
        // change together.
        map.emplace_back(b.bone, prefix + pathOf(n, i));
    }
    made.avatar = engine::Avatar::humanoid(std::string(model.name()) + "Avatar", map);
    return made;
}

}  // namespace content::skeletons
