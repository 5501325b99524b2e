#pragma once
// The humanoid description of a model: which bone of the hierarchy plays
// which part of a body. Animators look humanoid bones up through it (IK,
// look-at, game code asking for the head or the hips) and it can be handed
// from one animator to another when a model is swapped.
//
// JSON form: { "name": "HeroAvatar", "human": { "Hips": "metarig/hips", "Head": "metarig/hips/spine/chest/neck/head", ... } }
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/Json.hpp"

namespace engine {

class Resources;

enum class HumanBone {
    Hips,
    Spine,
    Chest,
    UpperChest,
    Neck,
    Head,
    LeftShoulder,
    RightShoulder,
    LeftUpperArm,
    RightUpperArm,
    LeftLowerArm,
    RightLowerArm,
    LeftHand,
    RightHand,
    LeftUpperLeg,
    RightUpperLeg,
    LeftLowerLeg,
    RightLowerLeg,
    LeftFoot,
    RightFoot,
    LeftToes,
    RightToes,
    Count
};

inline constexpr int kHumanBoneCount = static_cast<int>(HumanBone::Count);

// "Hips", "LeftUpperArm", ...; "" for Count.
std::string_view humanBoneName(HumanBone bone);
// The bone of that name; nullopt when there is none.
std::optional<HumanBone> humanBoneFromName(std::string_view name);

class Avatar {
public:
    Avatar() = default;
    // A humanoid avatar mapping each listed bone to its path below the animated object.
    static std::shared_ptr<const Avatar> humanoid(std::string name,
                                                  const std::vector<std::pair<HumanBone, std::string>>& bones);
    // An avatar without a humanoid mapping (generic models).
    static std::shared_ptr<const Avatar> generic(std::string name);

    // Parses the JSON form; null after an error log naming `source` and the field.
    static std::shared_ptr<const Avatar> fromJson(const Json& json, std::string_view source);
    // The avatar resource at `path`, read once and shared; null after an error log.
    static std::shared_ptr<const Avatar> load(Resources& resources, std::string_view path);

    const std::string& name() const { return name_; }
    bool isHuman() const { return human_; }
    // True for every avatar that was built (the engine makes no broken ones).
    bool isValid() const { return true; }
    // The bone's path below the animated object; empty when it is not mapped.
    const std::string& bonePath(HumanBone bone) const;

private:
    std::string name_;
    bool human_ = false;
    std::array<std::string, kHumanBoneCount> paths_{};
};

using AvatarRef = std::shared_ptr<const Avatar>;

}  // namespace engine
