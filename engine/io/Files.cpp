/*
 * Reads, replaces, lists and removes files inside a writable persistent folder, and reads from a
 * content folder. Each path string passes through resolveIn before the disk is touched, and a
 * refused path ends the call with its failure value. Stores meet in replaceFile, which swaps in a
 * complete new file, and reads meet in readWhole. The work sits in free functions that take a
 * SandboxPath, so the async forms can run them on a copy of the folder without touching the Files
 * object. A TextWriter only gathers text in memory and stores it through its Files on close, so
 * that Files must outlive it.
 */
#include "engine/io/Files.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

// A refusal is logged here once, so callers just return their failure value without a second
// message. Callers pass allowRoot as true where the folder itself is a sensible target, such as
// listing, and false where a file or a removable entry is meant.
std::optional<fs::path> resolveIn(const SandboxPath& box, std::string_view path, bool allowRoot) {
    SandboxResult r = box.resolve(path, allowRoot);
    if (!r.path) {
        log::error("Files: refused path '" + std::string(path) + "': " + SandboxPath::describe(r.refusal));
        return std::nullopt;
    }
    return std::move(r.path);
}

// Missing is an expected miss (no log); anything else that stops the read is logged.
std::optional<std::string> readWhole(const SandboxPath& box, std::string_view path) {
    const std::optional<fs::path> full = resolveIn(box, path, false);
    if (!full) return std::nullopt;
    std::error_code ec;
    const fs::file_status status = fs::status(*full, ec);
    // This test has to come before the one on ec: status can set ec for a missing file too, and
    // the expected miss would then be logged as an error.
    if (status.type() == fs::file_type::not_found) return std::nullopt;
    // status follows links, so a link to a regular file passes. Folders, pipes and devices stop
    // here, before an open that could block on a pipe.
    if (ec || status.type() != fs::file_type::regular) {
        log::error("Files: cannot read '" + full->string() +
                   "': " + (ec ? ec.message() : std::string("not a regular file")));
        return std::nullopt;
    }
    std::ifstream in(*full, std::ios::binary);
    if (!in) {
        log::error("Files: cannot open '" + full->string() + "' for reading");
        return std::nullopt;
    }
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        log::error("Files: reading '" + full->string() + "' failed");
        return std::nullopt;
    }
    return data;
}

std::optional<std::string> readTextIn(const SandboxPath& box, std::string_view path) {
    std::optional<std::string> text = readWhole(box, path);
    // The size test comes first so that shorter texts are left alone. A file holding the mark and
    // then "hi" is 5 bytes and comes back as the 2 bytes "hi"; a file with nothing but the mark
    // gives an empty string, not nullopt.
    if (text && text->size() >= 3 && text->compare(0, 3, "\xEF\xBB\xBF") == 0) text->erase(0, 3);
    return text;
}

// Unlike readTextIn, this keeps a leading byte-order mark, so the bytes match the file exactly.
std::optional<std::vector<std::uint8_t>> readBytesIn(const SandboxPath& box, std::string_view path) {
    std::optional<std::string> data = readWhole(box, path);
    if (!data) return std::nullopt;
    return std::vector<std::uint8_t>(data->begin(), data->end());
}

// Writes all bytes to the descriptor; false on any error.
bool writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    // write may take fewer bytes than asked. With 10 bytes and a first call that takes 4, p moves
    // on by 4 and the loop goes round again for the other 6. A size of 0 skips the loop and
    // succeeds, so data may then be null.
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        // A signal that interrupts the call before anything was written is no failure; the same
        // bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the folder's entries (a rename into it) durable.
bool syncFolder(const fs::path& folder) {
    // Syncing a file does not cover its name in the folder, so the folder gets a descriptor and an
    // fsync of its own. O_DIRECTORY makes the open fail on anything but a folder.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Writes a sibling temporary file, syncs it, renames it over the target and syncs
// the folder: readers see either the old file or the new one, never a part, and
// once this returns true the new file survives a power loss too.
bool replaceFile(const fs::path& target, const void* data, std::size_t size) {
    // Shared by all threads of the process. Together with the process id it gives each write its
    // own temporary name: in process 812, the first two writes of "a.txt" use "a.txt.tmp-812-0"
    // and "a.txt.tmp-812-1". Two threads storing the same target therefore never share a temporary
    // file, and the last rename wins.
    static std::atomic<unsigned> counter{0};
    std::error_code ec;
    // Checked before the temporary file is made, so a folder at the target gives a clear message
    // and leaves nothing to tidy up.
    if (fs::is_directory(target, ec)) {
        log::error("Files: cannot write '" + target.string() + "': it is a folder");
        return false;
    }
    const fs::path parent = target.parent_path();
    if (!fs::is_directory(parent, ec)) {
        log::error("Files: cannot write '" + target.string() + "': its folder does not exist");
        return false;
    }
    // The temporary file lies in the target's own folder because rename replaces a file in one
    // step only within one file system; it fails across two.
    fs::path temp = target;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log::error("Files: cannot create '" + temp.string() + "': " + std::strerror(errno));
        return false;
    }
    // The data must reach the disk before the rename below. In the other order, a power loss could
    // leave the new name pointing at content that was never stored.
    const bool written = writeAll(fd, data, size) && ::fsync(fd) == 0;
    const int error = errno;
    const bool closed = ::close(fd) == 0;
    // A failed close counts as a failed write, since some file systems report a write error only
    // then. The target has not been touched yet, so dropping the temporary file is all the undoing
    // needed.
    if (!written || !closed) {
        fs::remove(temp, ec);
        log::error("Files: writing '" + target.string() + "' failed: " + std::strerror(written ? errno : error));
        return false;
    }
    fs::rename(temp, target, ec);
    if (ec) {
        // A second error code keeps the removal from overwriting ec, which the message below still
        // needs.
        std::error_code ignored;
        fs::remove(temp, ignored);
        log::error("Files: cannot replace '" + target.string() + "': " + ec.message());
        return false;
    }
    // The new content is already in place here. False from this step means that it may not survive
    // a power loss, not that the old file is still there.
    if (!syncFolder(parent)) {
        log::error("Files: '" + target.string() +
                   "' was replaced, but its folder could not be synced: " + std::strerror(errno));
        return false;
    }
    return true;
}

// The one way to replaceFile for the synchronous and async writes. The folder itself is not
// accepted as a target.
bool writeIn(const SandboxPath& box, std::string_view path, const void* data, std::size_t size) {
    const std::optional<fs::path> full = resolveIn(box, path, false);
    if (!full) return false;
    return replaceFile(*full, data, size);
}

// Creates the folder before the sandbox resolves its links.
const fs::path& madeFolder(const fs::path& folder) {
    // The error is dropped on purpose: this runs in the constructor's initializer list, and the
    // constructor's body checks the resulting root and logs.
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder;
}

}  // namespace

// ---- TextWriter ----

TextWriter::TextWriter(TextWriter&& other) noexcept
    : files_(std::exchange(other.files_, nullptr)),
      shortPath_(std::move(other.shortPath_)),
      text_(std::move(other.text_)) {}

TextWriter& TextWriter::operator=(TextWriter&& other) noexcept {
    if (this != &other) {
        // Text still pending in this writer is stored under its own path before the other writer's
        // state is taken over; the result of that store is not reported to the caller. The
        // self-assignment test keeps a writer from closing itself here.
        close();
        files_ = std::exchange(other.files_, nullptr);
        shortPath_ = std::move(other.shortPath_);
        text_ = std::move(other.text_);
    }
    return *this;
}

// A store that fails here shows only in the log, so callers that need the result must call close()
// themselves. A moved-from or already closed writer has a null files_ and writes nothing.
TextWriter::~TextWriter() { close(); }

TextWriter& TextWriter::write(std::string_view text) {
    if (files_) text_ += text;
    return *this;
}

TextWriter& TextWriter::writeLine(std::string_view text) {
    if (files_) {
        text_ += text;
        text_ += '\n';
    }
    return *this;
}

bool TextWriter::close() {
    if (!files_) return false;
    // files_ is cleared before the store, so the writer counts as closed whatever the outcome. The
    // text is dropped even when the store fails; a second close() returns false and does not try
    // again.
    Files* files = std::exchange(files_, nullptr);
    const bool stored = files->writeText(shortPath_, text_);
    text_.clear();
    return stored;
}

// ---- Files ----

Files::Files(const fs::path& persistentFolder, const fs::path& appDataFolder, BackgroundTasks* tasks)
    : persistent_(madeFolder(persistentFolder)), content_(appDataFolder), tasks_(tasks) {
    // A folder that cannot be made is only logged. The object still exists, and later calls report
    // their own failures.
    std::error_code ec;
    if (!fs::is_directory(persistent_.root(), ec))
        log::error("Files: the persistent data folder '" + persistent_.root().string() + "' cannot be created");
}

std::optional<fs::path> Files::fullPath(std::string_view shortPath) const {
    return resolveIn(persistent_, shortPath, true);
}

bool Files::exists(std::string_view shortPath) const {
    // The empty path is allowed and asks about the persistent folder itself. The error code passed
    // to the check below keeps it from throwing, and an error counts as "not there".
    const std::optional<fs::path> full = resolveIn(persistent_, shortPath, true);
    std::error_code ec;
    return full && fs::exists(*full, ec);
}

bool Files::isDirectory(std::string_view shortPath) const {
    const std::optional<fs::path> full = resolveIn(persistent_, shortPath, true);
    std::error_code ec;
    return full && fs::is_directory(*full, ec);
}

std::optional<std::vector<std::uint8_t>> Files::readBytes(std::string_view shortPath) const {
    return readBytesIn(persistent_, shortPath);
}

std::optional<std::string> Files::readText(std::string_view shortPath) const {
    return readTextIn(persistent_, shortPath);
}

bool Files::writeBytes(std::string_view shortPath, std::span<const std::uint8_t> bytes) {
    return writeIn(persistent_, shortPath, bytes.data(), bytes.size());
}

bool Files::writeText(std::string_view shortPath, std::string_view text) {
    return writeIn(persistent_, shortPath, text.data(), text.size());
}

TextWriter Files::openTextWriter(std::string_view shortPath) {
    // The path is checked now so that isOpen() tells the caller at once, and again when close()
    // writes, because links may have changed in between. Opening creates no file, so a missing
    // parent folder shows only at close().
    if (!resolveIn(persistent_, shortPath, false)) return TextWriter(nullptr, {});
    return TextWriter(this, std::string(shortPath));
}

bool Files::createDirectories(std::string_view shortPath) {
    const std::optional<fs::path> full = resolveIn(persistent_, shortPath, true);
    if (!full) return false;
    std::error_code ec;
    fs::create_directories(*full, ec);
    // create_directories returns false without an error for a folder that already exists, so
    // success is judged by whether the folder is there, not by that return value.
    if (ec || !fs::is_directory(*full, ec)) {
        log::error("Files: cannot create the folder '" + full->string() + "'" + (ec ? ": " + ec.message() : ""));
        return false;
    }
    return true;
}

bool Files::remove(std::string_view shortPath, bool recursive) {
    const std::optional<fs::path> full = resolveIn(persistent_, shortPath, false);
    if (!full) return false;
    std::error_code ec;
    // symlink_status looks at the entry itself, not at what it points to. A link to a folder is
    // thus not taken for a folder and goes to the plain remove below, which deletes just the link.
    const fs::file_status status = fs::symlink_status(*full, ec);
    if (status.type() == fs::file_type::not_found) return false;
    if (recursive && status.type() == fs::file_type::directory) {
        const auto removed = fs::remove_all(*full, ec);
        // On an error remove_all returns the largest possible count, so ec must be tested before
        // removed > 0 can be trusted.
        if (ec) {
            log::error("Files: cannot remove '" + full->string() + "': " + ec.message());
            return false;
        }
        return removed > 0;
    }
    // Without recursive, a folder that still has entries fails here with an error, which is
    // logged, and stays as it was.
    const bool removed = fs::remove(*full, ec);
    if (ec) {
        log::error("Files: cannot remove '" + full->string() + "': " + ec.message());
        return false;
    }
    return removed;
}

std::optional<std::vector<std::string>> Files::list(std::string_view shortPath) const {
    const std::optional<fs::path> full = resolveIn(persistent_, shortPath, true);
    if (!full) return std::nullopt;
    std::error_code ec;
    if (!fs::is_directory(*full, ec)) return std::nullopt;
    std::vector<std::string> names;
    // increment(ec) is used because ++ would throw on an error. Either a failed start or a failed
    // step ends the loop with ec set, and the names gathered so far are then discarded.
    for (fs::directory_iterator it(*full, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    if (ec) {
        log::error("Files: cannot list '" + full->string() + "': " + ec.message());
        return std::nullopt;
    }
    // The system gives entries in no fixed order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// content_ is used only by this call and the next; no write or removal here takes it, which keeps
// that folder read-only.
std::optional<std::string> Files::readContentText(std::string_view relativePath) const {
    return readTextIn(content_, relativePath);
}

std::optional<std::vector<std::uint8_t>> Files::readContentBytes(std::string_view relativePath) const {
    return readBytesIn(content_, relativePath);
}

BackgroundTasks* Files::requireTasks(std::string_view operation) const {
    if (!tasks_) log::error("Files: " + std::string(operation) + " needs background tasks, and none were given");
    return tasks_;
}

Task<bool> Files::writeBytesAsync(std::string shortPath, std::vector<std::uint8_t> bytes,
                                  std::function<void(const Task<bool>&)> onComplete) {
    // Without tasks the caller gets an empty Task and onComplete is never called, so code waiting
    // for the callback alone would wait forever.
    BackgroundTasks* tasks = requireTasks("writeBytesAsync");
    if (!tasks) return {};
    // The lambda owns the folder, path and bytes it needs and does not capture this, so it may run
    // after the Files object is gone.
    return tasks->run([box = persistent_, path = std::move(shortPath),
                       data = std::move(bytes)] { return writeIn(box, path, data.data(), data.size()); },
                      std::move(onComplete));
}

Task<bool> Files::writeTextAsync(std::string shortPath, std::string text,
                                 std::function<void(const Task<bool>&)> onComplete) {
    BackgroundTasks* tasks = requireTasks("writeTextAsync");
    if (!tasks) return {};
    return tasks->run([box = persistent_, path = std::move(shortPath),
                       data = std::move(text)] { return writeIn(box, path, data.data(), data.size()); },
                      std::move(onComplete));
}

Task<Files::BytesResult> Files::readBytesAsync(std::string shortPath,
                                               std::function<void(const Task<BytesResult>&)> onComplete) {
    BackgroundTasks* tasks = requireTasks("readBytesAsync");
    if (!tasks) return {};
    return tasks->run([box = persistent_, path = std::move(shortPath)] { return readBytesIn(box, path); },
                      std::move(onComplete));
}

Task<Files::TextResult> Files::readTextAsync(std::string shortPath,
                                             std::function<void(const Task<TextResult>&)> onComplete) {
    BackgroundTasks* tasks = requireTasks("readTextAsync");
    if (!tasks) return {};
    // Goes through readTextIn like readText, so the byte-order mark is removed here as well.
    return tasks->run([box = persistent_, path = std::move(shortPath)] { return readTextIn(box, path); },
                      std::move(onComplete));
}

}  // namespace engine
