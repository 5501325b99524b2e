#pragma once
// The animation asset kinds that engine::Resources loads and shares by path:
// clips, controllers and avatars, each read from "<path>.json".
#include <string_view>

#include "engine/animation/AnimationClip.hpp"
#include "engine/animation/Avatar.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class Resources;

inline constexpr std::string_view kAnimationClipAssetKind = "AnimationClip";
inline constexpr std::string_view kAnimatorControllerAssetKind = "AnimatorController";
inline constexpr std::string_view kAvatarAssetKind = "Avatar";

// Resources keep one of these per clip path; controllers share the clip itself.
class AnimationClipAsset final : public Object {
public:
    std::string_view name() const override { return clip ? std::string_view(clip->name) : std::string_view(); }
    ClipRef clip;
};

class AvatarAsset final : public Object {
public:
    std::string_view name() const override { return avatar ? std::string_view(avatar->name()) : std::string_view(); }
    AvatarRef avatar;
};

// Registers the three loaders with `resources` unless they are there already.
// A controller's clips that it does not define itself are clip resources.
void registerAnimationAssetLoaders(Resources& resources);

}  // namespace engine
