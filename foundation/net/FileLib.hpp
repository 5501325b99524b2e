#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/BackgroundTasks.hpp"
#include "engine/routine/Routine.hpp"

namespace engine {
class Behaviour;
class Sprite;
}  // namespace engine

namespace KX_Library::Common {

// Downloads with the engine's web requests, and byte files in the persistent
// data folder. Holds no address of its own: every address comes from the caller.
//
// A short path is relative to the persistent data folder ("videos/intro.mp4");
// paths that would leave it (absolute, "..") are refused with an error log.
//
// Each download has a form that starts its routine on the caller's component
// and one (ending in IE) that only makes the routine. Stopping the routine, or
// destroying or deactivating the component that runs it, abandons the request
// without calling onComplete. There are no retries and no time-outs of their
// own: a download ends when its web request ends (the web module's default
// time-out applies). Each kind of download has the web module's body limit of
// its kind: texts that of data, textures that of images, videos that of files.
class FileLib {
public:
    // (success, result): the text, or the full path of the saved file; empty on failure.
    using OnComplete = std::function<void(bool success, const std::string& result)>;
    // The download progress in [0, 1], once per frame while the request runs.
    using OnProgress = std::function<void(float progress)>;

    static void DownloadText(engine::Behaviour& component, std::string URL, OnComplete onComplete,
                             OnProgress onProgress = {});
    // Succeeds only when the request succeeded; any other end logs
    // "Error: " + the request's error text and reports (false, "").
    static engine::Routine DownloadTextIE(std::string URL, OnComplete onComplete, OnProgress onProgress = {});

    // (success, sprite): the sprite is null on failure.
    using OnSprite = std::function<void(bool success, std::shared_ptr<engine::Sprite> sprite)>;
    static void DownloadTexture(engine::Behaviour& component, std::string imageURL, OnSprite onComplete,
                                OnProgress onProgress = {});
    // The answer is decoded as an image (PNG or JPEG) into a texture; success
    // gives a sprite covering the whole texture, pivot at its lower-left corner.
    // A failed request, or an answer that is not an image, logs "Error: ..." and
    // reports (false, null).
    static engine::Routine DownloadTextureIE(std::string imageURL, OnSprite onComplete, OnProgress onProgress = {});

    static void DownloadAndSaveVideo(engine::Behaviour& component, std::string videoURL, std::string shortPath,
                                     OnComplete onComplete, OnProgress onProgress = {});
    // Downloads, then writes the bytes under shortPath as a background task and
    // waits for it; reports (true, full path) once the file is written. A failed
    // request or a failed write logs "Error: ..." and reports (false, "").
    static engine::Routine DownloadAndSaveVideoIE(std::string videoURL, std::string shortPath, OnComplete onComplete,
                                                  OnProgress onProgress = {});

    // The persistent data path + "/" + shortPath, with "." and ".." parts taken out
    // (the file the other calls read and write); "" when refused (logged).
    static std::string ConvertShortPathToFullPath(std::string_view shortPath);

    // Writes all bytes there, replacing a file that is there; missing parent
    // folders are made. True when stored (a failure is logged).
    static bool SaveFileOnDisk(std::string_view shortPath, std::span<const std::uint8_t> bytes);
    // The same as a background task; its result is what SaveFileOnDisk returns.
    // An empty task (not valid) when there is no engine.
    static engine::Task<bool> SaveFileOnDiskAsync(std::string shortPath, std::vector<std::uint8_t> bytes);

    // The file's bytes, or nullopt when no file exists there (nothing is made).
    static std::optional<std::vector<std::uint8_t>> LoadFileOnDisk(std::string_view shortPath);
    // A task that reads the bytes, or nullopt (no task) when no file exists there.
    using LoadTask = engine::Task<std::optional<std::vector<std::uint8_t>>>;
    static std::optional<LoadTask> LoadFileOnDiskAsync(std::string shortPath);

    // The PNG encoding of the sprite's whole texture; empty (logged) when it has none.
    static std::vector<std::uint8_t> ConvertSpriteToBytes(const engine::Sprite& sprite);
    // A sprite of a new texture decoded from PNG or JPEG bytes: trilinear
    // filtering, the whole texture, pivot (0, 0). Null (logged) when the bytes
    // are not a readable image.
    static std::shared_ptr<engine::Sprite> ConvertBytesToSprite(std::span<const std::uint8_t> bytes);
};

}  // namespace KX_Library::Common
