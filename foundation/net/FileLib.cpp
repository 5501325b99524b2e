/*
 * Downloads text, images and videos as routines, and reads and writes files in the persistent data
 * folder. Each download sends its request through startDownload, waits frame by frame while
 * passing on progress, then calls onComplete with success or failure. The video download goes on
 * to the file half: it resolves the short path, hands the bytes to SaveFileOnDiskAsync and waits
 * for that task. File calls get the running engine's file module through files() and give an empty
 * or false result without one.
 */
#include "foundation/net/FileLib.hpp"

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Files.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/web/Web.hpp"
#include "engine/web/WebLogText.hpp"

namespace KX_Library::Common {
namespace {

// Every file call comes through here, so a call made with no engine running logs the operation's
// name and gets null instead of failing inside the engine lookup.
engine::Files* files(std::string_view operation) {
    if (engine::Engine* e = engine::Engine::currentOrNull()) return &e->files();
    engine::log::error("FileLib." + std::string(operation) + ": no engine is running");
    return nullptr;
}

// Makes the folders above the file of `shortPath`; false when refused or failed (logged).
bool makeParents(engine::Files& f, std::string_view shortPath) {
    // For "videos/intro.mp4" the last slash is at 6, so the folder "videos" is made. A bare
    // "intro.mp4" has no slash and needs no folder; with the only slash at 0 there is no folder
    // name to make, and the path is left to the write call to judge.
    const std::size_t slash = shortPath.rfind('/');
    if (slash == std::string_view::npos || slash == 0) return true;
    return f.createDirectories(shortPath.substr(0, slash));
}

// Calling an empty std::function throws, so a caller that passes no callback is served by this
// check.
void report(const FileLib::OnComplete& onComplete, bool success, const std::string& result) {
    if (onComplete) onComplete(success, result);
}

// Sends the GET and reports the progress once per frame until the request is
// done; null (logged) when there is no web module.
std::shared_ptr<engine::WebOperation> startDownload(engine::WebRequest request) {
    engine::Web* web = engine::Web::find();
    if (!web) {
        // The address goes into the log through loggableUrl, not as it stands. It is still intact
        // here because the request is moved only in the send below.
        engine::log::error("Error: no web module is running, " + engine::loggableUrl(request.url) +
                           " was not requested");
        return nullptr;
    }
    return web->send(std::move(request));
}

std::shared_ptr<engine::WebOperation> startDownload(const std::string& url) {
    return startDownload(engine::WebRequest::get(url));
}

// Decodes an image answer into a texture on delivery, so a broken image ends
// the request as a data processing error.
std::shared_ptr<engine::Object> decodeTexture(std::span<const std::uint8_t> body, std::string& error) {
    std::shared_ptr<engine::Texture2D> texture = engine::Texture2D::decode(body, "downloaded image");
    if (!texture) error = "the answer is not a readable image";
    return texture;
}

}  // namespace

void FileLib::DownloadText(engine::Behaviour& component, std::string URL, OnComplete onComplete,
                           OnProgress onProgress) {
    component.startRoutine(DownloadTextIE(std::move(URL), std::move(onComplete), std::move(onProgress)));
}

// The parameters are taken by value because the routine outlives the call that made it; references
// to the caller's strings or callbacks could dangle after the first wait.
engine::Routine FileLib::DownloadTextIE(std::string URL, OnComplete onComplete, OnProgress onProgress) {
    std::shared_ptr<engine::WebOperation> request = startDownload(URL);
    if (!request) {
        report(onComplete, false, {});
        co_return;
    }
    // Progress is reported only while the request is unfinished. A caller must not wait for a
    // final 1.0, and a request that is already done gives no progress call at all; onComplete
    // marks the end.
    while (!request->isDone()) {
        if (onProgress) onProgress(request->progress());
        co_await engine::NextFrame{};
    }
    if (request->succeeded()) {
        report(onComplete, true, request->text());
    } else {
        engine::log::error("Error: " + request->error());
        report(onComplete, false, {});
    }
}

void FileLib::DownloadTexture(engine::Behaviour& component, std::string imageURL, OnSprite onComplete,
                              OnProgress onProgress) {
    component.startRoutine(DownloadTextureIE(std::move(imageURL), std::move(onComplete), std::move(onProgress)));
}

engine::Routine FileLib::DownloadTextureIE(std::string imageURL, OnSprite onComplete, OnProgress onProgress) {
    engine::WebRequest get = engine::WebRequest::get(std::move(imageURL)).kind(engine::WebBodyKind::Image);
    // The decoder must be set before the request is sent, since it runs when the answer is
    // delivered. Its texture is picked up later through decodedAs.
    get.decoder = &decodeTexture;
    std::shared_ptr<engine::WebOperation> request = startDownload(std::move(get));
    if (!request) {
        if (onComplete) onComplete(false, nullptr);
        co_return;
    }
    while (!request->isDone()) {
        if (onProgress) onProgress(request->progress());
        co_await engine::NextFrame{};
    }
    // Only a decoded image counts: a failed status or connection, or bytes that
    // are not an image, all report failure.
    std::shared_ptr<engine::Texture2D> texture = request->decodedAs<engine::Texture2D>();
    // Both conditions are needed: a texture alone does not count if the request failed, and a
    // successful request without a texture has nothing to make a sprite from.
    std::shared_ptr<engine::Sprite> sprite =
        request->succeeded() && texture ? engine::Sprite::create(texture, engine::Vec2{0.0f, 0.0f}) : nullptr;
    if (!sprite) {
        // The request's own error can be empty when it succeeded but no sprite came out, so a
        // fixed text stands in and the log line always gives a reason.
        engine::log::error("Error: " +
                           (request->error().empty() ? std::string("no image was made") : request->error()));
        if (onComplete) onComplete(false, nullptr);
        co_return;
    }
    if (onComplete) onComplete(true, std::move(sprite));
}

void FileLib::DownloadAndSaveVideo(engine::Behaviour& component, std::string videoURL, std::string shortPath,
                                   OnComplete onComplete, OnProgress onProgress) {
    component.startRoutine(DownloadAndSaveVideoIE(std::move(videoURL), std::move(shortPath), std::move(onComplete),
                                                  std::move(onProgress)));
}

engine::Routine FileLib::DownloadAndSaveVideoIE(std::string videoURL, std::string shortPath, OnComplete onComplete,
                                                OnProgress onProgress) {
    std::shared_ptr<engine::WebOperation> request =
        startDownload(engine::WebRequest::get(std::move(videoURL)).kind(engine::WebBodyKind::File));
    if (!request) {
        report(onComplete, false, {});
        co_return;
    }
    while (!request->isDone()) {
        if (onProgress) onProgress(request->progress());
        co_await engine::NextFrame{};
    }
    // Only a complete answer is saved: a failed status, a broken connection or
    // an answer that could not be read all report failure.
    if (!request->succeeded()) {
        engine::log::error("Error: " + request->error());
        report(onComplete, false, {});
        co_return;
    }
    const std::string fullPath = ConvertShortPathToFullPath(shortPath);
    // A refused path leaves an empty task, which the valid() check below treats the same way as a
    // missing engine. Folders that could not be made give a valid task with the result false,
    // which is caught after the wait.
    engine::Task<bool> write =
        fullPath.empty() ? engine::Task<bool>() : SaveFileOnDiskAsync(shortPath, request->bytes());
    request.reset();  // the body now lives in the write task
    if (!write.valid()) {
        engine::log::error("Error: the video could not be saved under " + shortPath);
        report(onComplete, false, {});
        co_return;
    }
    co_await write;
    // The result is a pointer: null means the task gave no value, and false means the write was
    // refused or failed. Both are failures, but only a failed task adds its own error text to the
    // log.
    const bool* stored = write.result();
    if (!stored || !*stored) {
        engine::log::error("Error: the video could not be saved under " + shortPath +
                           (write.failed() ? ": " + write.error() : std::string()));
        report(onComplete, false, {});
        co_return;
    }
    report(onComplete, true, fullPath);
}

std::string FileLib::ConvertShortPathToFullPath(std::string_view shortPath) {
    engine::Files* f = files("ConvertShortPathToFullPath");
    if (!f) return {};
    // The path the file calls use: ".." and "." already taken out, so the system
    // never resolves it through a link in the folder to a place outside it.
    std::optional<std::filesystem::path> full = f->fullPath(shortPath);
    if (!full) return {};
    // An empty short path stands for the data folder itself, returned with a trailing slash so
    // that a file name can be appended directly.
    if (shortPath.empty()) return f->persistentDataPath().string() + "/";
    return full->string();
}

bool FileLib::SaveFileOnDisk(std::string_view shortPath, std::span<const std::uint8_t> bytes) {
    engine::Files* f = files("SaveFileOnDisk");
    // The folders come first, and if they cannot be made the write is not tried.
    if (!f || !makeParents(*f, shortPath)) return false;
    return f->writeBytes(shortPath, bytes);
}

// The parent folders are made during this call, before any task exists; only the writing of the
// bytes is left to the task. Path and bytes are owned values, so the caller's buffers need not
// outlive the call.
engine::Task<bool> FileLib::SaveFileOnDiskAsync(std::string shortPath, std::vector<std::uint8_t> bytes) {
    engine::Files* f = files("SaveFileOnDiskAsync");
    if (!f) return {};
    if (!makeParents(*f, shortPath)) {
        // Still a task, so the caller's wait ends with the failure like any other.
        return engine::Engine::current().tasks().run([] { return false; });
    }
    return f->writeBytesAsync(std::move(shortPath), std::move(bytes));
}

std::optional<std::vector<std::uint8_t>> FileLib::LoadFileOnDisk(std::string_view shortPath) {
    engine::Files* f = files("LoadFileOnDisk");
    if (!f || !f->exists(shortPath)) return std::nullopt;
    return f->readBytes(shortPath);
}

// There are two levels of optional: an empty outer one means no task was started, while an empty
// inner one comes from the read itself, for example when the file vanished after the exists check.
std::optional<FileLib::LoadTask> FileLib::LoadFileOnDiskAsync(std::string shortPath) {
    engine::Files* f = files("LoadFileOnDiskAsync");
    if (!f || !f->exists(shortPath)) return std::nullopt;
    return f->readBytesAsync(std::move(shortPath));
}

// A sprite that covers only part of its texture still gives the whole texture's image.
std::vector<std::uint8_t> FileLib::ConvertSpriteToBytes(const engine::Sprite& sprite) {
    if (!sprite.texture()) {
        engine::log::error("FileLib.ConvertSpriteToBytes: the sprite has no texture");
        return {};
    }
    return sprite.texture()->encodeToPNG();
}

std::shared_ptr<engine::Sprite> FileLib::ConvertBytesToSprite(std::span<const std::uint8_t> bytes) {
    std::shared_ptr<engine::Texture2D> texture = engine::Texture2D::decode(bytes, "image from bytes");
    if (!texture) return nullptr;  // the decoder logged why
    // The filter is set before the texture is moved into the sprite, because the local pointer is
    // empty afterwards. DownloadTextureIE sets no filter, so its sprites keep the decoder's
    // default.
    texture->filterMode = engine::FilterMode::Trilinear;
    return engine::Sprite::create(std::move(texture), engine::Vec2{0.0f, 0.0f});
}

}  // namespace KX_Library::Common
