#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/testing/TempFolder.hpp"

#include "engine/io/DataFolderLock.hpp"
#include "engine/io/UserDataFolder.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(UserDataFolder, FollowsXdgDataHomeThenTheHomeFolder) {
    struct Row {
        const char* xdg;
        const char* home;
        std::optional<fs::path> folder;
    };
    const Row rows[] = {
        {"/data/alice", "/home/alice", fs::path("/data/alice/game")},
        {"/data/alice/", "/home/alice", fs::path("/data/alice/game")},
        {nullptr, "/home/alice", fs::path("/home/alice/.local/share/game")},
        {"", "/home/alice", fs::path("/home/alice/.local/share/game")},
        {"relative/data", "/home/alice", fs::path("/home/alice/.local/share/game")},  // not absolute: ignored
        {nullptr, nullptr, std::nullopt},
        {"relative", "also/relative", std::nullopt},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.xdg ? r.xdg : "(unset)") + " / " + (r.home ? r.home : "(unset)"));
        std::string error;
        EXPECT_EQ(userDataFolder("game", r.xdg, r.home, error), r.folder);
        EXPECT_EQ(error.empty(), r.folder.has_value()) << error;
    }
    for (const char* badName : {"", ".", "..", "a/b", "/abs"}) {
        std::string error;
        EXPECT_FALSE(userDataFolder(badName, "/data", "/home/alice", error).has_value()) << badName;
        EXPECT_FALSE(error.empty());
    }
}

class DataFolderLockTest : public ::testing::Test {
protected:
    DataFolderLockTest() {
        static std::atomic<int> counter{0};
        root =
            fs::temp_directory_path() / ("data-lock-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root);
    }
    ~DataFolderLockTest() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(DataFolderLockTest, MakesTheFolderAndKeepsASecondHolderOutUntilReleased) {
    const fs::path folder = root / "a" / "data";
    {
        DataFolderLock first(folder);
        ASSERT_TRUE(first.held()) << first.error();
        EXPECT_TRUE(fs::is_directory(folder));
        DataFolderLock second(folder);
        EXPECT_EQ(second.outcome(), DataFolderLock::Outcome::InUse);
        EXPECT_NE(second.error().find("in use by another running copy"), std::string::npos) << second.error();
        EXPECT_NE(second.error().find("process " + std::to_string(::getpid())), std::string::npos) << second.error();
        // Nothing but the lock file stays behind.
        int entries = 0;
        for (const auto& e : fs::directory_iterator(folder)) {
            EXPECT_EQ(e.path().filename(), ".lock");
            ++entries;
        }
        EXPECT_EQ(entries, 1);
    }
    DataFolderLock again(folder);
    EXPECT_TRUE(again.held()) << again.error();
}

TEST_F(DataFolderLockTest, AFolderThatCannotBeMadeOrWrittenIsRefused) {
    fs::create_directories(root);
    std::ofstream(root / "a file") << "not a folder";
    for (const fs::path& folder : {root / "a file", root / "a file" / "below", fs::path("/proc/self")}) {
        SCOPED_TRACE(folder.string());
        DataFolderLock lock(folder);
        EXPECT_EQ(lock.outcome(), DataFolderLock::Outcome::NotWritable);
        EXPECT_NE(lock.error().find(folder.string()), std::string::npos) << lock.error();
    }
}

// A ".lock" that is not a plain file of its own (a link to another file, a second
// name of one, a folder) is refused, and whatever it leads to is left as it was:
// the lock never writes its process id through it.
TEST_F(DataFolderLockTest, ALockFileThatLeadsElsewhereIsRefusedAndWhatItLeadsToIsUntouched) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& lock, const fs::path& victim);
        const char* says;
    };
    const Case cases[] = {
        {"a symbolic link to a file", [](const fs::path& l, const fs::path& v) { fs::create_symlink(v, l); },
         "symbolic link"},
        {"a symbolic link to nothing",
         [](const fs::path& l, const fs::path& v) { fs::create_symlink(v.string() + "-none", l); }, "symbolic link"},
        {"a hard link to a file", [](const fs::path& l, const fs::path& v) { fs::create_hard_link(v, l); },
         "another name"},
        {"a folder", [](const fs::path& l, const fs::path&) { fs::create_directory(l); }, "not a plain file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        const fs::path folder = root / "data";
        fs::create_directories(folder);
        const fs::path victim = root / "notes.txt";
        engine::testkit::writeFile(victim, "the player's own notes\n");
        c.make(folder / ".lock", victim);

        DataFolderLock lock(folder);
        EXPECT_EQ(lock.outcome(), DataFolderLock::Outcome::NotWritable);
        EXPECT_NE(lock.error().find((folder / ".lock").string()), std::string::npos) << lock.error();
        EXPECT_NE(lock.error().find(c.says), std::string::npos) << lock.error();
        EXPECT_EQ(engine::testkit::readFile(victim), "the player's own notes\n");
        EXPECT_FALSE(fs::exists(victim.string() + "-none"));
    }
}

}  // namespace
