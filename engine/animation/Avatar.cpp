/*
 * Maps body parts to bone paths through arrays indexed by the HumanBone value. Both factories fill
 * a fresh avatar and hand it out as const, so one instance can be shared between animators. JSON
 * input is checked member by member and ends in one of those factories, or in a logged error and
 * null, while load() fetches the avatar through Resources.
 */
#include "engine/animation/Avatar.hpp"

#include "engine/animation/AnimationAssets.hpp"
#include "engine/animation/AnimationJson.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/Resources.hpp"

namespace engine {
namespace {

// Entries must stand in the order of the HumanBone enumerators, since the enum value is the index:
// LeftHand is 12 and so is its name here. A missing entry would still compile and leave an empty
// name at the end.
constexpr std::array<std::string_view, kHumanBoneCount> kNames = {
    "Hips",         "Spine",         "Chest",        "UpperChest",    "Neck",         "Head",
    "LeftShoulder", "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm", "RightLowerArm",
    "LeftHand",     "RightHand",     "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg",
    "LeftFoot",     "RightFoot",     "LeftToes",     "RightToes",
};

// bonePath() returns a reference, so its out-of-range answer needs a string that outlives the
// call.
const std::string& emptyPath() {
    static const std::string empty;
    return empty;
}

}  // namespace

std::string_view humanBoneName(HumanBone bone) {
    const int i = static_cast<int>(bone);
    return i >= 0 && i < kHumanBoneCount ? kNames[static_cast<std::size_t>(i)] : std::string_view();
}

std::optional<HumanBone> humanBoneFromName(std::string_view name) {
    for (int i = 0; i < kHumanBoneCount; ++i)
        if (kNames[static_cast<std::size_t>(i)] == name) return static_cast<HumanBone>(i);
    return std::nullopt;
}

std::shared_ptr<const Avatar> Avatar::humanoid(std::string name,
                                               const std::vector<std::pair<HumanBone, std::string>>& bones) {
    auto avatar = std::make_shared<Avatar>();
    avatar->name_ = std::move(name);
    avatar->human_ = true;
    for (const auto& [bone, path] : bones) {
        const int i = static_cast<int>(bone);
        // A bone listed twice keeps the last path, and a value outside the table, Count included,
        // is dropped.
        if (i >= 0 && i < kHumanBoneCount) avatar->paths_[static_cast<std::size_t>(i)] = path;
    }
    return avatar;
}

std::shared_ptr<const Avatar> Avatar::generic(std::string name) {
    auto avatar = std::make_shared<Avatar>();
    avatar->name_ = std::move(name);
    return avatar;
}

const std::string& Avatar::bonePath(HumanBone bone) const {
    const int i = static_cast<int>(bone);
    return i >= 0 && i < kHumanBoneCount ? paths_[static_cast<std::size_t>(i)] : emptyPath();
}

std::shared_ptr<const Avatar> Avatar::fromJson(const Json& json, std::string_view source) {
    animjson::AssetReader reader(source);
    try {
        reader.expectObject(json);
        reader.checkMembers(json, {"name", "human"});
        std::string name = reader.string(json, "name", source);
        const auto human = json.find("human");
        if (human == json.end()) return generic(std::move(name));
        animjson::AssetReader::Scope at(reader, "human");
        reader.expectObject(*human);
        std::vector<std::pair<HumanBone, std::string>> bones;
        for (auto it = human->begin(); it != human->end(); ++it) {
            const std::optional<HumanBone> bone = humanBoneFromName(it.key());
            // This must not return, as the next line dereferences bone; one unknown name refuses
            // the whole avatar.
            if (!bone) reader.failAt(it.key(), "is not a humanoid bone name");
            bones.emplace_back(*bone, reader.requireString(*human, it.key()));
        }
        return humanoid(std::move(name), bones);
    } catch (const animjson::AssetReadFailure& failure) {
        log::error(failure.what());
        return nullptr;
    }
}

std::shared_ptr<const Avatar> Avatar::load(Resources& resources, std::string_view path) {
    // The loaders have to be registered before loadAs can build this asset kind.
    registerAnimationAssetLoaders(resources);
    auto* asset = resources.loadAs<AvatarAsset>(kAvatarAssetKind, path);
    return asset ? asset->avatar : nullptr;
}

}  // namespace engine
