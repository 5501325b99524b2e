// A replaced file is synced, and so is its folder, before the write reports
// success. The system's fsync is wrapped for this test program: every call is
// recorded with the path of its descriptor, then made.
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/io/Files.hpp"

namespace {

std::mutex g_syncedMutex;
std::vector<std::string> g_synced;

std::vector<std::string> synced() {
    std::lock_guard lock(g_syncedMutex);
    return g_synced;
}

void clearSynced() {
    std::lock_guard lock(g_syncedMutex);
    g_synced.clear();
}

}  // namespace

extern "C" int fsync(int fd) {
    char path[4096] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), path, sizeof path - 1);
    {
        std::lock_guard lock(g_syncedMutex);
        g_synced.push_back(n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string());
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

namespace fs = std::filesystem;

TEST(FilesDurability, AReplacedFileAndItsFolderAreSyncedBeforeTheWriteReturns) {
    static std::atomic<int> counter{0};
    const fs::path root =
        fs::temp_directory_path() / ("files-durable-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(root);
    {
        engine::Files files(root, root);
        ASSERT_TRUE(files.createDirectories("saves"));
        const fs::path folder = fs::canonical(root / "saves");
        for (const char* content : {"first", "second"}) {  // a new file, then a replaced one
            SCOPED_TRACE(content);
            clearSynced();
            ASSERT_TRUE(files.writeText("saves/slot.json", content));
            const std::vector<std::string> calls = synced();
            // The temporary file that became the target, then the folder that holds the rename.
            const auto file = std::find_if(calls.begin(), calls.end(), [&](const std::string& p) {
                return fs::path(p).parent_path() == folder &&
                       fs::path(p).filename().string().rfind("slot.json.tmp-", 0) == 0;
            });
            ASSERT_NE(file, calls.end()) << "the file's data was not synced";
            const auto dir = std::find(file, calls.end(), folder.string());
            EXPECT_NE(dir, calls.end()) << "the folder was not synced after the rename";
            EXPECT_EQ(files.readText("saves/slot.json"), content);
        }
    }
    fs::remove_all(root);
}

}  // namespace
