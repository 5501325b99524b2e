/*
 * Teaches Resources to build clips, avatars and controllers from JSON files. The three loaders
 * follow the same path: read and parse the text, hand it to the type's own fromJson(), and return
 * the finished object, or null when a step fails. Loading a controller can in turn load clips
 * through the same Resources.
 */
#include "engine/animation/AnimationAssets.hpp"

#include <optional>
#include <string>

#include "engine/animation/AnimatorController.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/Resources.hpp"

namespace engine {
namespace {

// The file a resource path names, as the errors show it ("Animations/Walk.json").
std::string describe(Resources& resources, std::string_view path) {
    // When no file is found the bare path is used, so a message still says what was asked for.
    const std::optional<std::filesystem::path> file = resources.find(path);
    return std::string(path) + (file ? file->extension().string() : std::string());
}

// Logs the reason itself and returns nothing, so the loaders just pass null on. `what` names the
// kind of asset in the message for missing text.
std::optional<Json> readJson(Resources& resources, std::string_view path, std::string_view what) {
    const std::optional<std::string> text = resources.loadText(path);
    if (!text) {
        log::error(std::string(what) + " '" + std::string(path) + "' was not found");
        return std::nullopt;
    }
    JsonParseResult parsed = tryParseJson(*text);
    if (!parsed) {
        log::error(describe(resources, path) + ": not valid JSON: " + parsed.error);
        return std::nullopt;
    }
    return std::move(parsed.value);
}

}  // namespace

void registerAnimationAssetLoaders(Resources& resources) {
    // AnimationClip::load() registers before every load, so repeated calls must be harmless. The
    // check also leaves in place a loader that someone else registered for this kind.
    if (!resources.hasLoader(kAnimationClipAssetKind)) {
        resources.registerLoader(
            std::string(kAnimationClipAssetKind), [](Resources& res, std::string_view path) -> std::unique_ptr<Object> {
                const std::optional<Json> json = readJson(res, path, "Animation clip");
                if (!json) return nullptr;
                std::optional<AnimationClip> clip = AnimationClip::fromJson(*json, describe(res, path));
                if (!clip) return nullptr;
                auto asset = std::make_unique<AnimationClipAsset>();
                // Held through a shared pointer to const: players and controllers use one copy,
                // and it lives as long as any of them holds it, even after this asset is gone.
                asset->clip = std::make_shared<const AnimationClip>(std::move(*clip));
                return asset;
            });
    }
    if (!resources.hasLoader(kAvatarAssetKind)) {
        resources.registerLoader(std::string(kAvatarAssetKind),
                                 [](Resources& res, std::string_view path) -> std::unique_ptr<Object> {
                                     const std::optional<Json> json = readJson(res, path, "Avatar");
                                     if (!json) return nullptr;
                                     AvatarRef avatar = Avatar::fromJson(*json, describe(res, path));
                                     if (!avatar) return nullptr;
                                     auto asset = std::make_unique<AvatarAsset>();
                                     asset->avatar = std::move(avatar);
                                     return asset;
                                 });
    }
    if (!resources.hasLoader(kAnimatorControllerAssetKind)) {
        resources.registerLoader(std::string(kAnimatorControllerAssetKind),
                                 [](Resources& res, std::string_view path) -> std::unique_ptr<Object> {
                                     const std::optional<Json> json = readJson(res, path, "Animator controller");
                                     if (!json) return nullptr;
                                     // Clips the controller refers to are found by path in the
                                     // Resources that is loading it, so controllers that name the
                                     // same path can share the clip.
                                     const AnimatorController::ClipLookup clips = [&res](std::string_view reference) {
                                         return AnimationClip::load(res, reference);
                                     };
                                     // The controller is itself an Object, so unlike clips and
                                     // avatars it needs no wrapper.
                                     return AnimatorController::fromJson(*json, describe(res, path), clips);
                                 });
    }
}

}  // namespace engine
