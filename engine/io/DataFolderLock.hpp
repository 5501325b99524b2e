#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Claims a data folder for this process, so that two copies of the program never
// write one store: the folder is made when missing, a file can be made in it, and
// this process holds the exclusive lock of "<folder>/.lock" (which names its
// process id) until the object goes. The lock is the system's: a copy that dies
// releases it. A ".lock" that is a symbolic link, a second name of another file
// or no plain file at all is refused (NotWritable, with the reason), so the
// process id is never written into a file that something else put there.
class DataFolderLock {
public:
    enum class Outcome {
        Held,         // the folder is ours until this object goes
        InUse,        // another process holds it
        NotWritable,  // it cannot be made, or nothing can be written in it
    };

    // Never throws; see outcome() and error().
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Outcome outcome() const { return outcome_; }
    bool held() const { return outcome_ == Outcome::Held; }
    // Why the folder is not held, for the player; empty when it is.
    const std::string& error() const { return error_; }
    const std::filesystem::path& folder() const { return folder_; }

private:
    void claim();

    std::filesystem::path folder_;
    Outcome outcome_ = Outcome::NotWritable;
    std::string error_;
    int fd_ = -1;
};

}  // namespace engine
