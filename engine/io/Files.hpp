#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/BackgroundTasks.hpp"
#include "engine/io/SandboxPath.hpp"

namespace engine {

class Files;

// Collects UTF-8 text for one file and replaces the file's content with it when
// closed (close(), or destruction). Until then the old content stays whole, so a
// failed save never leaves half a file. Opened by Files::openTextWriter.
class TextWriter {
public:
    TextWriter(TextWriter&& other) noexcept;
    TextWriter& operator=(TextWriter&& other) noexcept;
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;
    ~TextWriter();  // closes

    // False when the path was refused; writes are then ignored and close() fails.
    bool isOpen() const { return files_ != nullptr; }
    TextWriter& write(std::string_view text);
    TextWriter& writeLine(std::string_view text);  // text then "\n"
    // Writes the collected text in place of the file's content. True when it is
    // stored; false (logged) when not, or when already closed.
    bool close();

private:
    friend class Files;
    TextWriter(Files* files, std::string shortPath) : files_(files), shortPath_(std::move(shortPath)) {}

    Files* files_ = nullptr;
    std::string shortPath_;
    std::string text_;
};

// The game's files: a writable persistent data folder (saves, downloads,
// screenshots) and the read-only application data folder (the content root).
//
// Every path a caller passes is a short path: "/"-separated and relative to the
// persistent folder ("videos/intro.mp4"), or for the read*Content calls to the
// application data folder. Absolute paths, ".." escapes and links that lead out
// of the folder are refused: the call logs an error and returns its failure
// value. A missing file is an expected miss: nullopt / false without a log.
// Other file errors (a folder where a file is expected, no permission, a full
// disk) are logged and return the failure value. Nothing here throws.
//
// Whole-file writes go to a temporary file beside the target that then replaces
// it, so a failed write leaves the old file as it was; the file and its folder are
// synced to the disk before the call returns true, so a stored file also survives
// a power loss. Parent folders are not
// made implicitly: createDirectories first.
//
// The synchronous calls may be used from any thread; the async forms run the
// same calls on BackgroundTasks and complete on the main thread in poll().
class Files {
public:
    // The persistent folder is created when missing; `tasks` serves the async
    // forms (they log an error and return an empty task when it is null).
    Files(const std::filesystem::path& persistentFolder, const std::filesystem::path& appDataFolder,
          BackgroundTasks* tasks = nullptr);
    Files(const Files&) = delete;  // open TextWriters point at it
    Files& operator=(const Files&) = delete;

    // Absolute folders, links in them resolved.
    const std::filesystem::path& persistentDataPath() const { return persistent_.root(); }
    const std::filesystem::path& appDataPath() const { return content_.root(); }

    // persistentDataPath() / shortPath, or nullopt when refused (logged). "" is the folder itself.
    std::optional<std::filesystem::path> fullPath(std::string_view shortPath) const;

    // A file or folder exists there; false when refused (logged).
    bool exists(std::string_view shortPath) const;
    bool isDirectory(std::string_view shortPath) const;

    std::optional<std::vector<std::uint8_t>> readBytes(std::string_view shortPath) const;
    // The file as UTF-8 text, a leading byte-order mark removed.
    std::optional<std::string> readText(std::string_view shortPath) const;
    // Replaces the file (creating it) with exactly these bytes. True when stored.
    bool writeBytes(std::string_view shortPath, std::span<const std::uint8_t> bytes);
    // Replaces the file with exactly this UTF-8 text (no byte-order mark). True when stored.
    bool writeText(std::string_view shortPath, std::string_view text);
    // A writer that replaces the file's content when it is closed.
    TextWriter openTextWriter(std::string_view shortPath);

    // Makes the folder and its missing parents. True when it exists afterwards.
    bool createDirectories(std::string_view shortPath);
    // Removes a file or an empty folder; with `recursive`, a folder and all it
    // holds (links are removed, never followed). True when something was removed;
    // the persistent folder itself is never removed.
    bool remove(std::string_view shortPath, bool recursive = false);
    // Names of the entries of a folder ("" for the persistent folder), sorted;
    // nullopt when it is not a folder.
    std::optional<std::vector<std::string>> list(std::string_view shortPath) const;

    // Reads from the application data folder, same rules.
    std::optional<std::string> readContentText(std::string_view relativePath) const;
    std::optional<std::vector<std::uint8_t>> readContentBytes(std::string_view relativePath) const;

    // Background forms. The callback (may be empty) runs on the main thread in
    // BackgroundTasks::poll(); the task's result is what the synchronous form returns.
    using BytesResult = std::optional<std::vector<std::uint8_t>>;
    using TextResult = std::optional<std::string>;
    Task<bool> writeBytesAsync(std::string shortPath, std::vector<std::uint8_t> bytes,
                               std::function<void(const Task<bool>&)> onComplete = {});
    Task<bool> writeTextAsync(std::string shortPath, std::string text,
                              std::function<void(const Task<bool>&)> onComplete = {});
    Task<BytesResult> readBytesAsync(std::string shortPath,
                                     std::function<void(const Task<BytesResult>&)> onComplete = {});
    Task<TextResult> readTextAsync(std::string shortPath, std::function<void(const Task<TextResult>&)> onComplete = {});

private:
    // The async work holds copies of the folders, never the Files object, so it
    // stays valid whatever the host destroys first.
    BackgroundTasks* requireTasks(std::string_view operation) const;

    SandboxPath persistent_;
    SandboxPath content_;
    BackgroundTasks* tasks_ = nullptr;
};

}  // namespace engine
