#include "engine/io/DataFolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// The process id another holder wrote into the lock file; empty when unreadable.
std::string holderOf(int fd) {
    char buffer[32] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    if (n <= 0) return {};
    std::string text(buffer, static_cast<std::size_t>(n));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text.find_first_not_of("0123456789") == std::string::npos ? text : std::string();
}

}  // namespace

DataFolderLock::DataFolderLock(const fs::path& folder) : folder_(folder) { claim(); }

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

void DataFolderLock::claim() {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (!fs::is_directory(folder_, ec)) {
        error_ = "the data folder " + quoted(folder_) + " cannot be made" + (ec ? " (" + ec.message() + ")" : "");
        return;
    }
    // The lock file is written (the process id), so it must be a plain file of its
    // own: a link put in its place would have that write land in another file.
    const fs::path lockFile = folder_ / ".lock";
    fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd_ < 0) {
        const int why = errno;
        if (why == ELOOP)
            error_ = "the lock file " + quoted(lockFile) +
                     " is a symbolic link; the game does not write through it (remove it and start again)";
        else if (why == EISDIR)
            error_ = "the lock file " + quoted(lockFile) + " is not a plain file (remove it and start again)";
        else error_ = "the data folder " + quoted(folder_) + " cannot be written (" + std::strerror(why) + ")";
        return;
    }
    struct stat info {};
    const bool statted = ::fstat(fd_, &info) == 0;
    if (!statted || !S_ISREG(info.st_mode) || info.st_nlink != 1) {
        ::close(fd_);
        fd_ = -1;
        error_ = "the lock file " + quoted(lockFile) +
                 (statted && S_ISREG(info.st_mode) ? " is another name of a file elsewhere (a hard link)"
                                                   : " is not a plain file") +
                 "; the game does not write to it (remove it and start again)";
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        const std::string holder = holderOf(fd_);
        ::close(fd_);
        fd_ = -1;
        if (why == EWOULDBLOCK) {
            outcome_ = Outcome::InUse;
            error_ = "the data folder " + quoted(folder_) + " is in use by another running copy of the game" +
                     (holder.empty() ? std::string() : " (process " + holder + ")");
        } else {
            error_ = "the data folder " + quoted(folder_) + " cannot be locked (" + std::strerror(why) + ")";
        }
        return;
    }
    // Opening the lock file may work where nothing new can be made (it was there
    // already): make a file for real.
    const fs::path probe = folder_ / (".write-check-" + std::to_string(::getpid()));
    ::unlink(probe.c_str());  // a leftover of a copy that died here (never followed: unlink takes the link)
    const int probeFd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    const bool writable = probeFd >= 0 && ::write(probeFd, "x", 1) == 1;
    const int why = errno;
    if (probeFd >= 0) ::close(probeFd);
    ::unlink(probe.c_str());
    if (!writable) {
        ::close(fd_);
        fd_ = -1;
        error_ = "the data folder " + quoted(folder_) + " cannot be written (" + std::strerror(why) + ")";
        return;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd_, 0) != 0 || ::pwrite(fd_, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        // The lock holds without the note; only the message of a second copy is poorer.
    }
    outcome_ = Outcome::Held;
}

}  // namespace engine
