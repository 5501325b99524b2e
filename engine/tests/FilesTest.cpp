/*
 * Exercises the file API against a real scratch tree on disk, built anew for each test and removed
 * after it. Tests write through `files` and check with plain streams, or plant a file with plain
 * streams and read it through `files`, so an error shared by reader and writer cannot cancel
 * itself out. Log captures tell a quiet miss from a refusal, which must log an error. The async
 * tests depend on an order of calls: queue the work, wait until the background is idle, then poll,
 * since results and callbacks arrive in the poll.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/io/BackgroundTasks.hpp"
#include "engine/io/Files.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps every byte as stored. A file that cannot be opened yields an empty string, so
// comparing with non-empty text also proves that the file exists.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The parent folder must exist, because a stream creates none, and a failed write is not reported.
// The stream closes on return, so the text can be read back by the next statement.
void spit(const fs::path& p, std::string_view text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// A scratch tree per test:  <base>/persistent (writable), <base>/content, and
// <base>/outside with a file "secret.txt" that no call may touch.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // `mkdtemp` replaces the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/files-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        base = pattern;
        fs::create_directories(base / "content" / "Config");
        fs::create_directories(base / "outside");
        spit(base / "outside" / "secret.txt", "secret");
        spit(base / "content" / "Config" / "Cam.json", "{\"fov\": 60}");
        // The persistent folder is deliberately absent from the folders made above: creating it is
        // the job of `Files`, and the first test checks that.
        files = std::make_unique<Files>(base / "persistent", base / "content", &tasks);
    }
    // Runs even when `SetUp` stopped at a failed assertion. `files` goes first so that nothing
    // uses the tree while it is deleted, and the error-code form keeps a failed removal from
    // throwing out of the teardown.
    void TearDown() override {
        files.reset();
        std::error_code ec;
        fs::remove_all(base, ec);
    }

    // Asked of `files` rather than joined from `base`, so expected paths have the same form as
    // those the API returns.
    fs::path persistent() const { return files->persistentDataPath(); }

    fs::path base;
    // Declared before `files`, which is given its address: members are destroyed in reverse order,
    // so the tasks outlive their user.
    BackgroundTasks tasks;
    std::unique_ptr<Files> files;
};

}  // namespace

TEST_F(FilesTest, ThePersistentFolderIsCreatedAndFullPathsJoinUnderIt) {
    EXPECT_TRUE(fs::is_directory(base / "persistent"));
    EXPECT_EQ(*files->fullPath("save.dat"), persistent() / "save.dat");
    // The "." is dropped and "b/.." cancels out, which leaves a/c.txt. Neither folder exists, so a
    // full path can be asked for before anything is created.
    EXPECT_EQ(*files->fullPath("a/./b/../c.txt"), persistent() / "a" / "c.txt");
    EXPECT_EQ(*files->fullPath(""), persistent());
}

TEST_F(FilesTest, BytesAndTextRoundTripExactly) {
    // Zeros in the middle and at the end would expose code that stops at a terminator; 10 and 13
    // would expose newline translation.
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 255, 0, 10, 13, 0};
    ASSERT_TRUE(files->writeBytes("blob.bin", bytes));
    EXPECT_EQ(*files->readBytes("blob.bin"), bytes);

    const std::string text = "Привет, мир\nline two\r\n";
    ASSERT_TRUE(files->writeText("hello.txt", text));
    EXPECT_EQ(*files->readText("hello.txt"), text);
    EXPECT_EQ(slurp(persistent() / "hello.txt"), text);  // no byte-order mark written
}

TEST_F(FilesTest, WritingReplacesTheWholeOldContent) {
    ASSERT_TRUE(files->writeText("cfg.json", "a much longer first text"));
    // The second text has to be the shorter one. Overwriting in place without truncation would
    // leave "shorth longer first text".
    ASSERT_TRUE(files->writeText("cfg.json", "short"));
    EXPECT_EQ(slurp(persistent() / "cfg.json"), "short");
    // No temporary files are left beside it.
    EXPECT_EQ(*files->list(""), std::vector<std::string>{"cfg.json"});
}

TEST_F(FilesTest, ReadingTextDropsAByteOrderMark) {
    // Three mark bytes and two characters make the five bytes counted below; the text form returns
    // just the last two.
    spit(persistent() / "bom.txt", "\xEF\xBB\xBF{}");
    EXPECT_EQ(*files->readText("bom.txt"), "{}");
    EXPECT_EQ(files->readBytes("bom.txt")->size(), 5u);  // bytes stay raw
}

TEST_F(FilesTest, AMissingFileIsAQuietMissThatCreatesNothing) {
    LogCapture capture;
    // Here the parent folder is missing too, and the empty folder checked at the end shows that
    // reading did not create it.
    EXPECT_FALSE(files->readBytes("nothing/here.bin").has_value());
    EXPECT_FALSE(files->readText("none.txt").has_value());
    EXPECT_FALSE(files->exists("none.txt"));
    EXPECT_FALSE(files->remove("none.txt"));
    EXPECT_FALSE(files->list("nothing").has_value());
    // Counts entries of all levels, so even a warning for a missing file would fail here.
    EXPECT_EQ(capture.entries().size(), 0u);
    EXPECT_TRUE(fs::is_empty(persistent()));
}

TEST_F(FilesTest, WritingNeedsItsFolderAndNeverReplacesAFolder) {
    LogCapture capture;
    // A write does not create missing parents; the same call succeeds below once
    // `createDirectories` has run.
    EXPECT_FALSE(files->writeText("videos/intro.txt", "x"));
    EXPECT_TRUE(capture.hasContaining(LogLevel::Error, "folder does not exist"));

    ASSERT_TRUE(files->createDirectories("videos/hd"));
    EXPECT_TRUE(files->isDirectory("videos/hd"));
    EXPECT_TRUE(files->writeText("videos/intro.txt", "x"));

    // Starts the capture afresh, so the messages checked next can come only from the calls that
    // follow.
    capture.clear();
    EXPECT_FALSE(files->writeText("videos/hd", "x"));
    EXPECT_TRUE(capture.hasContaining(LogLevel::Error, "it is a folder"));
    EXPECT_TRUE(files->isDirectory("videos/hd"));
    EXPECT_FALSE(files->readText("videos").has_value());  // a folder is not readable as a file
    EXPECT_TRUE(capture.hasContaining(LogLevel::Error, "not a regular file"));
}

TEST_F(FilesTest, ListingIsSortedAndRemovalIsExplicitAboutFolders) {
    files->createDirectories("dir/sub");
    // Written in the order b, a, so the sorted listing cannot be mere creation order.
    files->writeText("dir/b.txt", "b");
    files->writeText("dir/a.txt", "a");
    files->writeText("dir/sub/c.txt", "c");
    // Names are relative to the listed folder, subfolders are included, and the listing does not
    // descend: c.txt is absent.
    EXPECT_EQ(*files->list("dir"), (std::vector<std::string>{"a.txt", "b.txt", "sub"}));

    LogCapture capture;
    EXPECT_TRUE(files->remove("dir/a.txt"));
    EXPECT_FALSE(files->remove("dir/sub"));  // not empty, not recursive
    EXPECT_TRUE(capture.hasContaining(LogLevel::Error, "cannot remove"));
    EXPECT_TRUE(files->exists("dir/sub/c.txt"));
    EXPECT_TRUE(files->remove("dir", true));
    EXPECT_FALSE(files->exists("dir"));
    // Both "" and "." name the persistent folder itself, and with the recursive flag a removal
    // that went ahead would wipe all saved data.
    EXPECT_FALSE(files->remove("", true));  // never the folder itself
    EXPECT_FALSE(files->remove(".", true));
    EXPECT_TRUE(fs::is_directory(persistent()));
}

TEST_F(FilesTest, TheTextWriterKeepsTheOldFileUntilItCloses) {
    files->writeText("log.txt", "old content that is long");
    {
        TextWriter writer = files->openTextWriter("log.txt");
        ASSERT_TRUE(writer.isOpen());
        writer.write("line ").writeLine("one").write("два");
        // The text written so far must not be visible at the target: a reader sees the old file
        // complete until `close` replaces it.
        EXPECT_EQ(slurp(persistent() / "log.txt"), "old content that is long");
        EXPECT_TRUE(writer.close());
        // A second close has nothing left to commit and reports false, so its result must not be
        // taken for the outcome of the first.
        EXPECT_FALSE(writer.close());  // once
    }
    EXPECT_EQ(slurp(persistent() / "log.txt"), "line one\nдва");

    { files->openTextWriter("other.txt").write("by destructor"); }
    // The unnamed writer dies at the end of its statement, and its destructor commits the text
    // without a call to `close`.
    EXPECT_EQ(*files->readText("other.txt"), "by destructor");
}

// Every path here must be refused by every operation, with an error naming the
// path, and must leave the outside tree exactly as it was.
TEST_F(FilesTest, PathsThatLeaveThePersistentFolderAreRefusedEverywhere) {
    fs::create_directories(persistent() / "sub");
    // With this link a path can leave the folder without containing any "..", so checking the text
    // of a path is not enough.
    fs::create_symlink(base / "outside", persistent() / "sub" / "out");
    fs::create_symlink(base / "outside" / "secret.txt", persistent() / "secret-link");
    // The target does not exist. A write that followed the link would create it outside, which the
    // checks after the loop look for.
    fs::create_symlink(base / "outside" / "not-yet.txt", persistent() / "dangling");

    // The explicit length keeps the zero byte. Built from the literal alone, the string would end
    // at "a", which is a valid name.
    const std::string nul("a\0b", 3);
    const std::vector<std::string> escaping = {
        "../outside/secret.txt",
        "a/../../outside/secret.txt",
        (base / "outside" / "secret.txt").string(),
        "//outside/secret.txt",
        "sub/out/secret.txt",
        "sub/out/new.txt",
        "secret-link",
        "dangling",
        nul,
        "..",
    };
    for (const std::string& path : escaping) {
        SCOPED_TRACE(path);
        // One capture per path, so the count below starts from zero each time and a silent refusal
        // cannot hide behind errors of an earlier path.
        LogCapture capture;
        EXPECT_FALSE(files->writeText(path, "pwned"));
        EXPECT_FALSE(files->writeBytes(path, std::vector<std::uint8_t>{1, 2}));
        EXPECT_FALSE(files->readText(path).has_value());
        EXPECT_FALSE(files->readBytes(path).has_value());
        EXPECT_FALSE(files->exists(path));
        EXPECT_FALSE(files->remove(path, true));
        EXPECT_FALSE(files->createDirectories(path + "/x"));
        EXPECT_FALSE(files->list(path).has_value());
        EXPECT_FALSE(files->fullPath(path).has_value());
        EXPECT_FALSE(files->openTextWriter(path).isOpen());
        // Ten operations ran above, and each has to log at least one error. This separates a
        // refusal from the quiet false of a missing file.
        EXPECT_GE(capture.count(LogLevel::Error), 10u);
        EXPECT_TRUE(capture.hasContaining(LogLevel::Error, "Files: refused path"));
    }
    EXPECT_EQ(slurp(base / "outside" / "secret.txt"), "secret");
    EXPECT_FALSE(fs::exists(base / "outside" / "new.txt"));
    EXPECT_FALSE(fs::exists(base / "outside" / "not-yet.txt"));
    EXPECT_FALSE(fs::exists(base / "outside" / "x"));
}

TEST_F(FilesTest, LinksThatStayInsideAreFollowed) {
    files->createDirectories("real");
    // The rule concerns where a path ends up, not whether it passes through a link: this target
    // lies inside, so the write goes through.
    fs::create_symlink(persistent() / "real", persistent() / "alias");
    ASSERT_TRUE(files->writeText("alias/a.txt", "via link"));
    EXPECT_EQ(*files->readText("real/a.txt"), "via link");
}

TEST_F(FilesTest, ContentIsReadFromTheApplicationDataFolderWithTheSameRules) {
    EXPECT_EQ(*files->readContentText("Config/Cam.json"), "{\"fov\": 60}");
    EXPECT_FALSE(files->readContentText("Config/Missing.json").has_value());
    LogCapture capture;
    // The content and outside folders are siblings, so this path would reach the real secret file
    // if it were not refused.
    EXPECT_FALSE(files->readContentText("../outside/secret.txt").has_value());
    EXPECT_TRUE(capture.hasContaining(LogLevel::Error, "refused"));
}

TEST_F(FilesTest, AnAsyncWriteThenReadCompletesOnTheMainThreadInPoll) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> events;
    // The path reduces to async.txt, the file read next. The callback captures locals by
    // reference, so they must live until the poll that runs it.
    Task<bool> write = files->writeTextAsync("async/../async.txt", "written off-thread", [&](const Task<bool>& t) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        events.push_back(*t.result() ? "wrote" : "write failed");
    });
    // Queued straight after the write without waiting for it, yet it must see the new text: the
    // two have to run in the order they were queued.
    Task<Files::TextResult> read = files->readTextAsync("async.txt", [&](const Task<Files::TextResult>& t) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        events.push_back("read " + t.result()->value_or("<none>"));
    });
    Task<Files::BytesResult> missing = files->readBytesAsync("missing.bin");

    // Waiting finishes the background work but delivers nothing. Callbacks have not run and the
    // tasks do not count as done until `poll`.
    tasks.waitIdle();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(write.isDone());
    tasks.poll();
    EXPECT_EQ(events, (std::vector<std::string>{"wrote", "read written off-thread"}));
    ASSERT_TRUE(missing.isDone());
    // A missing file is a completed task holding an empty optional, so test `isDone` first and the
    // inner value after it.
    EXPECT_FALSE(missing.result()->has_value());
}

TEST_F(FilesTest, AsyncFormsRefuseEscapesAndNeedBackgroundTasks) {
    LogCapture capture;
    // A refused path still gives a task that completes; the refusal arrives as a false result and
    // a log entry.
    Task<bool> escape = files->writeBytesAsync("../outside/secret.txt", {1});
    tasks.waitIdle();
    tasks.poll();
    ASSERT_TRUE(escape.isDone());
    EXPECT_FALSE(*escape.result());
    EXPECT_EQ(slurp(base / "outside" / "secret.txt"), "secret");
    EXPECT_TRUE(capture.hasContaining(LogLevel::Error, "refused"));

    // Built without the third argument, so there is nothing to run async work on. The call then
    // returns an invalid task and does not fall back to writing at once.
    Files noTasks(base / "persistent", base / "content");
    capture.clear();
    Task<bool> none = noTasks.writeTextAsync("a.txt", "x");
    EXPECT_FALSE(none.valid());
    EXPECT_TRUE(capture.hasContaining(LogLevel::Error, "needs background tasks"));
    EXPECT_FALSE(noTasks.exists("a.txt"));
}
