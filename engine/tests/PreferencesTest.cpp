/*
 * Exercises a key-value settings store kept in an SQLite file, from plain round trips to processes
 * killed while saving. Most tests write through one Preferences object, let its scope end so that
 * the file is closed, and then read the file back through a second object. An open store answers
 * from memory, so reading through the writing object alone would prove nothing about the file. Log
 * output is captured to check what the store reports about a file it cannot use. Tests that need a
 * crash, another user or a foreign lock fork a child, which answers through its exit code or a
 * pipe because a GoogleTest failure recorded there would not reach the parent.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/io/Preferences.hpp"
#include "engine/testing/TempFolder.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Each test's folder is named after this file.
class TempDir : public testkit::TempDir {
public:
    TempDir() : testkit::TempDir("engine-prefs") {}
};

using testkit::readFile;
using testkit::writeFile;

// Runs SQL on a file directly, as another program would.
void runSql(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper alone; the calling test carries on.
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    // The text is copied before SQLite's buffer is freed, and the connection is closed before the
    // result is asserted, so a failing statement does not leave the file open.
    std::string text = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text;
}

using Stored = std::variant<std::int32_t, float, std::string>;

// One key with its value; the type the variant holds decides which setter and getter the helpers
// below use.
struct Entry {
    std::string key;
    Stored value;
};

void store(Preferences& prefs, const Entry& e) {
    if (auto i = std::get_if<std::int32_t>(&e.value)) prefs.setInt(e.key, *i);
    else if (auto f = std::get_if<float>(&e.value)) prefs.setFloat(e.key, *f);
    else prefs.setString(e.key, std::get<std::string>(e.value));
}

// Checks the entry reads back exactly: floats bit for bit, so NaN and -0 count.
void expectStored(const Preferences& prefs, const Entry& e) {
    SCOPED_TRACE("key '" + e.key + "'");
    // If the key is missing, this ends the check of this entry only, and a caller's loop goes on
    // to the next one.
    ASSERT_TRUE(prefs.has(e.key));
    if (auto i = std::get_if<std::int32_t>(&e.value)) {
        // The defaults passed here and below (12345, 12345.0f, "<default>") match no value in the
        // table, so a lost or retyped entry cannot pass by returning its default.
        EXPECT_EQ(prefs.getInt(e.key, 12345), *i);
    } else if (auto f = std::get_if<float>(&e.value)) {
        // With a plain comparison NaN would fail against itself and -0 would pass as +0; comparing
        // the 32-bit patterns avoids both.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs.getFloat(e.key, 12345.0f)), std::bit_cast<std::uint32_t>(*f))
            << "read " << prefs.getFloat(e.key, 12345.0f) << ", wrote " << *f;
    } else {
        EXPECT_EQ(prefs.getString(e.key, "<default>"), std::get<std::string>(e.value));
    }
}

// Keys must stay unique: the tests store the whole table first and read it back afterwards, so a
// repeated key would overwrite the earlier entry and fail its check.
const std::vector<Entry>& roundTripTable() {
    using L = std::numeric_limits<std::int32_t>;
    using F = std::numeric_limits<float>;
    // Strings with a NUL inside are given an explicit length, as the constructor would otherwise
    // stop at the first NUL. "before\0after\0" is 6 + 1 + 5 + 1 = 13 bytes and "key\0with NUL" is
    // 3 + 1 + 8 = 12. Both counts must follow any edit of the text.
    static const std::vector<Entry> table = {
        {"int zero", std::int32_t{0}},
        {"int one", std::int32_t{1}},
        {"int minus one", std::int32_t{-1}},
        {"int max", L::max()},
        {"int min", L::min()},
        {"float 0.1", 0.1f},
        {"float 1e-7", 1e-7f},
        {"float max", F::max()},
        {"float lowest", F::lowest()},
        {"float denormal", F::denorm_min()},
        {"float +inf", F::infinity()},
        {"float -inf", -F::infinity()},
        {"float NaN", F::quiet_NaN()},
        {"float -0", -0.0f},
        {"string empty", std::string()},
        {"string quotes", std::string("He said \"hi\", it's 'fine'")},
        {"string newlines", std::string("line 1\nline 2\r\nline 3\n")},
        {"string non-ASCII", std::string("Привет, мир · 日本語 · 🦸")},
        {"string embedded NUL", std::string("before\0after\0", 13)},
        {"string SQL", std::string("'); DROP TABLE prefs; --")},
        {"string long", std::string(100000, 'x')},
        {"", std::string("the empty key")},
        {"ключ \"с\" 'кавычками'\n", std::int32_t{42}},
        {std::string("key\0with NUL", 12), 2.5f},
    };
    return table;
}

TEST(PreferencesTest, MemoryOnlyStoreKeepsValuesAndNeedsNoFile) {
    Preferences prefs;
    EXPECT_EQ(prefs.status(), PreferencesStatus::MemoryOnly);
    EXPECT_TRUE(prefs.path().empty());
    for (const Entry& e : roundTripTable()) store(prefs, e);
    // With no file behind the store, flush still reports success and clears the unsaved state, so
    // callers need no special case for it.
    EXPECT_TRUE(prefs.flush());
    EXPECT_FALSE(prefs.hasUnsavedChanges());
    for (const Entry& e : roundTripTable()) expectStored(prefs, e);
}

// Gives each test its own folder and a path in it. The file itself is not created, so the first
// store opened there reports Created. dir must stay declared before file, whose initializer reads
// it.
class PreferencesFileTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path file = dir.path() / "prefs.db";
};

TEST_F(PreferencesFileTest, EveryValueRoundTripsThroughTheFile) {
    {
        // The capture starts before the store is constructed, so messages logged while opening are
        // counted too.
        LogCapture log;
        Preferences prefs(file);
        EXPECT_EQ(prefs.status(), PreferencesStatus::Created);
        EXPECT_EQ(prefs.path(), file);
        for (const Entry& e : roundTripTable()) store(prefs, e);
        // Read before any flush: pending values must already be visible through the object that
        // took them.
        for (const Entry& e : roundTripTable()) expectStored(prefs, e);
        EXPECT_TRUE(prefs.flush());
        EXPECT_EQ(log.count(LogLevel::Error) + log.count(LogLevel::Warning), 0u);
    }
    LogCapture log;
    Preferences reopened(file);
    EXPECT_EQ(reopened.status(), PreferencesStatus::Opened);
    for (const Entry& e : roundTripTable()) expectStored(reopened, e);
    EXPECT_FALSE(reopened.has(std::string("key")));  // the NUL key is not cut short
    EXPECT_EQ(log.count(LogLevel::Error) + log.count(LogLevel::Warning), 0u);
}

TEST_F(PreferencesFileTest, MissingOrOtherTypedEntriesReadTheDefault) {
    {
        Preferences prefs(file);
        prefs.setInt("i", 7);
        prefs.setFloat("f", 1.5f);
        prefs.setString("s", "text");
        prefs.setString("retyped", "was text");
        prefs.setInt("retyped", 3);  // a write replaces the type too
        prefs.flush();
    }
    Preferences prefs(file);
    struct Row {
        const char* key;
        std::int32_t asInt;
        float asFloat;
        std::string asString;
    };
    // Each row lists what the three getters return for one key. A getter of the wrong type yields
    // its default without converting: "i" holds 7, so getInt gives 7 while getFloat gives -1 and
    // getString gives "def".
    const Row rows[] = {
        {"i", 7, -1.0f, "def"},       {"f", -1, 1.5f, "def"},        {"s", -1, -1.0f, "text"},
        {"retyped", 3, -1.0f, "def"}, {"missing", -1, -1.0f, "def"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_EQ(prefs.getInt(r.key, -1), r.asInt);
        EXPECT_EQ(prefs.getFloat(r.key, -1.0f), r.asFloat);
        EXPECT_EQ(prefs.getString(r.key, "def"), r.asString);
    }
    // Without an explicit default the getters fall back to 0, 0.0f and the empty string.
    EXPECT_EQ(prefs.getInt("missing"), 0);
    EXPECT_EQ(prefs.getFloat("missing"), 0.0f);
    EXPECT_EQ(prefs.getString("missing"), "");
    EXPECT_FALSE(prefs.has("missing"));
}

TEST_F(PreferencesFileTest, RemoveAndClearAllArePersistedByFlush) {
    {
        Preferences prefs(file);
        prefs.setInt("keep", 1);
        prefs.setInt("drop", 2);
        prefs.flush();
        // remove tells whether the key was there: true the first time, false once it is gone or if
        // it never existed.
        EXPECT_TRUE(prefs.remove("drop"));
        EXPECT_FALSE(prefs.remove("drop"));
        EXPECT_FALSE(prefs.remove("never there"));
        EXPECT_FALSE(prefs.has("drop"));
        prefs.flush();
    }
    {
        Preferences prefs(file);
        EXPECT_TRUE(prefs.has("keep"));
        EXPECT_FALSE(prefs.has("drop"));
        prefs.setString("a", "x");
        // Puts "a" in the file first, so that clearAll has to delete a saved row and not merely
        // forget a pending write.
        prefs.flush();
        // Everything before clearAll goes, what is written after it stays.
        prefs.clearAll();
        EXPECT_FALSE(prefs.has("keep"));
        // Shares a flush with clearAll, so the deletion must take effect before this write, or the
        // new value would be lost with the old ones.
        prefs.setInt("after clear", 5);
        prefs.flush();
    }
    Preferences prefs(file);
    EXPECT_FALSE(prefs.has("keep"));
    EXPECT_FALSE(prefs.has("a"));
    EXPECT_EQ(prefs.getInt("after clear"), 5);
}

TEST_F(PreferencesFileTest, TheDestructorFlushesPendingChanges) {
    {
        Preferences prefs(file);
        prefs.setInt("a", 1);
        prefs.setString("b", "two");
        // After this save "a" is in the file, which makes the removal below a pending deletion of
        // a stored row.
        prefs.flush();
        prefs.remove("a");
        prefs.setFloat("c", 3.0f);
        // Shows that the removal and the new float are still unsaved, so the destructor at the end
        // of this scope is what must write them.
        EXPECT_TRUE(prefs.hasUnsavedChanges());
    }
    Preferences prefs(file);
    EXPECT_FALSE(prefs.has("a"));
    EXPECT_EQ(prefs.getString("b"), "two");
    EXPECT_EQ(prefs.getFloat("c"), 3.0f);
}

TEST_F(PreferencesFileTest, WritingTheStoredValueAgainLeavesNothingToSave) {
    Preferences prefs(file);
    prefs.setInt("i", 4);
    prefs.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    prefs.setFloat("zero", 0.0f);
    prefs.setString("s", "same");
    ASSERT_TRUE(prefs.flush());
    prefs.setInt("i", 4);
    // NaN never equals itself under ==, so a store comparing floats that way would see a change
    // here and have something to save.
    prefs.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    prefs.setString("s", "same");
    EXPECT_FALSE(prefs.hasUnsavedChanges());
    prefs.setFloat("zero", -0.0f);  // another value, though it compares equal
    EXPECT_TRUE(prefs.hasUnsavedChanges());
}

TEST_F(PreferencesFileTest, ATextRewrittenAfterEachSaveIsSavedEachTime) {
    // Texts of every length over one key, each saved: the file holds the last.
    const std::string texts[] = {"one", std::string(200, 'x'), "", "short again", std::string(40, 'y')};
    {
        Preferences prefs(file);
        for (const std::string& text : texts) {
            prefs.setString("s", text);
            // Neighbouring texts differ, so each write is a real change and must leave the store
            // unsaved until the flush.
            EXPECT_TRUE(prefs.hasUnsavedChanges());
            ASSERT_TRUE(prefs.flush());
            EXPECT_FALSE(prefs.hasUnsavedChanges());
            EXPECT_EQ(prefs.getString("s"), text);
            // A second store opened while the first is still open, so the text is checked as it
            // stands in the file after this very save.
            Preferences reader(file);
            EXPECT_EQ(reader.getString("s"), text);
        }
        prefs.setInt("s", 5);  // another kind under the same key
        ASSERT_TRUE(prefs.flush());
    }
    Preferences reopened(file);
    EXPECT_EQ(reopened.getInt("s", 0), 5);
    EXPECT_EQ(reopened.getString("s", "none"), "none");
}

TEST_F(PreferencesFileTest, CreatesTheMissingFolder) {
    // Neither "a" nor "a/b" is made by the test; opening the store has to create both.
    fs::path nested = dir.path() / "a" / "b" / "prefs.db";
    {
        Preferences prefs(nested);
        EXPECT_EQ(prefs.status(), PreferencesStatus::Created);
        prefs.setInt("x", 1);
        EXPECT_TRUE(prefs.flush());
    }
    Preferences prefs(nested);
    EXPECT_EQ(prefs.getInt("x"), 1);
}

TEST_F(PreferencesFileTest, APathThatIsAFolderRunsInMemoryAndTouchesNothing) {
    // Puts a folder at the very path where the store expects its file.
    fs::create_directories(file);
    writeFile(file / "inside.txt", "kept");
    LogCapture log;
    {
        Preferences prefs(file);
        EXPECT_EQ(prefs.status(), PreferencesStatus::Unavailable);
        EXPECT_TRUE(log.hasContaining(LogLevel::Error, file.string()));
        prefs.setInt("x", 3);
        EXPECT_EQ(prefs.getInt("x"), 3);
        // The value set above reads back from memory, yet flush returns false, which is how a
        // caller learns that it will not outlast the object.
        EXPECT_FALSE(prefs.flush());
    }
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(readFile(file / "inside.txt"), "kept");
}

TEST_F(PreferencesFileTest, AMalformedRowIsSkippedAndTheRestLoads) {
    {
        Preferences prefs(file);
        prefs.setInt("good", 1);
        prefs.setString("also good", "yes");
    }
    // Three rows that fail in different ways: an unknown kind, a number outside the 32-bit range,
    // and text where a float belongs. 4294967296 is 2^32, whose low 32 bits are all zero, so a
    // reader that merely truncated it would load a plausible 0. The keys are cast to BLOB because
    // SQLite never treats a text value and a blob as equal.
    runSql(file,
           "INSERT INTO prefs (key, kind, value) VALUES (CAST('unknown kind' AS BLOB), 9, 1);"
           "INSERT INTO prefs (key, kind, value) VALUES (CAST('int too big' AS BLOB), 1, 4294967296);"
           "INSERT INTO prefs (key, kind, value) VALUES (CAST('float as text' AS BLOB), 2, 'abc');");
    LogCapture log;
    Preferences prefs(file);
    EXPECT_EQ(prefs.status(), PreferencesStatus::Opened);
    EXPECT_EQ(prefs.getInt("good"), 1);
    EXPECT_EQ(prefs.getString("also good"), "yes");
    for (const char* bad : {"unknown kind", "int too big", "float as text"}) {
        EXPECT_FALSE(prefs.has(bad)) << bad;
        // The warning must quote the key, so that the log tells which entry was dropped.
        EXPECT_TRUE(log.hasContaining(LogLevel::Warning, std::string("'") + bad + "'")) << bad;
    }
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

TEST_F(PreferencesFileTest, AFailedFlushKeepsTheChangesForTheNextOne) {
    Preferences prefs(file);
    prefs.setInt("before", 1);
    ASSERT_TRUE(prefs.flush());

    // Another connection holds the write lock, as a second instance of the game would.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &other), SQLITE_OK);
    // Keeps the write lock until the ROLLBACK below, so the flushes in between cannot write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture log;
    prefs.setInt("during", 2);
    EXPECT_FALSE(prefs.flush());
    // A second failure in a row, there to show that it adds no second error to the log.
    EXPECT_FALSE(prefs.flush());
    EXPECT_TRUE(prefs.hasUnsavedChanges());
    EXPECT_EQ(log.count(LogLevel::Error), 1u);  // once per run of failures, not per save
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, file.string()));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Nothing is set again after the failures, so this flush can only succeed in saving "during"
    // if the store kept the change.
    EXPECT_TRUE(prefs.flush());
    EXPECT_FALSE(prefs.hasUnsavedChanges());

    // Read the file directly: the store itself answers from memory.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &reader), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // The key is cast to a blob to match the stored one; a plain text literal would compare
    // unequal and find no row.
    ASSERT_EQ(
        sqlite3_prepare_v2(reader, "SELECT value FROM prefs WHERE key = CAST('during' AS BLOB)", -1, &stmt, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 2);
    sqlite3_finalize(stmt);
    sqlite3_close(reader);
}

TEST_F(PreferencesFileTest, AStoreLockedByAnotherProgramIsUnavailableAndKeptAsItIs) {
    {
        Preferences prefs(file);
        prefs.setInt("kept", 7);
    }
    // The raw bytes, compared after the lock is gone, show that the refused open changed nothing.
    const std::string before = readFile(file);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &other), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone still lets others read; with the exclusive locking mode,
    // readers are shut out as well.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        LogCapture log;
        Preferences prefs(file);
        EXPECT_EQ(prefs.status(), PreferencesStatus::Unavailable);
        EXPECT_TRUE(log.hasContaining(LogLevel::Error, "cannot use '" + file.string() + "'"));
        EXPECT_FALSE(prefs.flush());
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(readFile(file), before);
    // A locked store is not a damaged one, so it must not be moved aside. The += works on a
    // temporary copy, leaving file itself unchanged.
    EXPECT_FALSE(fs::exists(fs::path(file) += ".corrupt-1"));
    Preferences prefs(file);
    EXPECT_EQ(prefs.getInt("kept"), 7);
}

// What opening a store in a child process came to: its status, and whether an
// error naming the file was logged there. The child may first make itself a user
// who cannot write the file.
struct ChildOpen {
    // These defaults are also what a child that did not run yields; they differ from the refusal
    // the test expects, so such a case cannot pass.
    PreferencesStatus status = PreferencesStatus::MemoryOnly;
    bool errorNamesTheFile = false;
};

ChildOpen openInChild(const fs::path& file, uid_t asUser) {
    // The user is changed in a child because a process that gives up root cannot take it back, and
    // the remaining cases still need it.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first: once the user is no longer root, setgid would be refused. Exit
        // code 100 is kept for this failure.
        if (asUser != ::geteuid() && (::setgid(asUser) != 0 || ::setuid(asUser) != 0)) ::_exit(100);
        LogCapture log;
        int code = 0;
        {
            // The inner scope closes the store before _exit, which runs no destructors.
            Preferences prefs(file);
            code = static_cast<int>(prefs.status());
            // Packs both answers into one exit code: the status is the last digit, and 10 is added
            // when the error names the file. A status of value 3 with the error gives 13, which
            // the parent splits into 13 % 10 = 3 and 13 >= 10. Status values must therefore stay
            // below 10.
            if (log.hasContaining(LogLevel::Error, "'" + file.string() + "'")) code += 10;
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) >= 100) {
        ADD_FAILURE() << "the child did not run";
        return {};
    }
    return {static_cast<PreferencesStatus>(WEXITSTATUS(status) % 10), WEXITSTATUS(status) >= 10};
}

// The file's immutable flag (root only, and only where the file system has it).
bool setImmutable(const fs::path& file, bool on) {
    // Reading rights are enough to change the flags, and an immutable file could not be opened for
    // writing when the flag has to be cleared.
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    // The current flags are read first so that just the immutable bit changes. If that read fails,
    // nothing is written back and the result is false.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

// A store that cannot be written is refused when it is opened, not at the first
// save after a session of play: it is Unavailable, with an error naming it, and
// it is left exactly as it was.
TEST_F(PreferencesFileTest, AStoreThatCannotBeWrittenIsRefusedWhenOpened) {
    {
        Preferences prefs(file);
        prefs.setInt("kept", 7);
    }
    const std::string before = readFile(file);
    // A user who owns the folder but may not write the file: ourselves, or nobody
    // when the tests run as root (whom file modes do not stop).
    const uid_t user = ::geteuid() == 0 ? 65534 : ::geteuid();
    // Opens the folder to everyone, so the other user is stopped by the file's own mode and not by
    // the folder's.
    fs::permissions(dir.path(), fs::perms::all);
    ASSERT_EQ(::chown(file.c_str(), user, user), 0);

    // One way to make the file unwritable. make sets it up, undo reverts it and also runs after a
    // failed make, and opener is the user the child opens the store as.
    struct Case {
        const char* name;
        std::function<bool()> make;  // false: the case cannot be made here
        std::function<void()> undo;
        uid_t opener;
    };
    // Shared by the last case's make and undo through reference captures, so both must outlive the
    // table.
    pid_t writer = -1;
    int release[2] = {-1, -1};
    const Case cases[] = {
        {"a read-only file",
         [&] {
             fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             return true;
         },
         [&] { fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write); }, user},
        {"an immutable file", [&] { return setImmutable(file, true); }, [&] { setImmutable(file, false); },
         ::geteuid()},
        {"a file another process is writing",
         [&] {
             // The other process holds the store's write lock until told to let go.
             int ready[2];
             // ready carries the child's answer about the lock; release keeps the child alive, and
             // with it the lock, until undo closes it.
             if (::pipe(ready) != 0 || ::pipe(release) != 0) return false;
             writer = ::fork();
             if (writer == 0) {
                 ::close(release[1]);
                 ::close(ready[0]);
                 // The child has just closed its own copy of the release pipe's write end; while
                 // that stayed open, its read below would never see the end of the pipe.
                 sqlite3* db = nullptr;
                 char byte = 0;
                 // BEGIN IMMEDIATE takes the write lock without changing any data, so the file can
                 // still be compared byte for byte.
                 const bool locked = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                                     sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
                 // Answers first, then blocks in read. When undo closes the write end, read
                 // returns 0, which is not an error, and the child exits and drops the lock.
                 if (::write(ready[1], locked ? "y" : "n", 1) != 1 || ::read(release[0], &byte, 1) < 0) ::_exit(1);
                 ::_exit(0);
             }
             char answer = 0;
             // Waits for the answer, so the store is not opened before the lock is really held.
             const bool ok = ::read(ready[0], &answer, 1) == 1 && answer == 'y';
             ::close(ready[0]);
             ::close(ready[1]);
             return ok;
         },
         [&] {
             ::close(release[1]);
             ::close(release[0]);
             ::waitpid(writer, nullptr, 0);
         },
         ::geteuid()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.make()) {
            c.undo();
            std::printf("skipped: %s cannot be made here\n", c.name);
            continue;
        }
        const ChildOpen opened = openInChild(file, c.opener);
        // Undone before the checks, so that neither they nor the next case meet a file that is
        // still immutable, read-only or locked.
        c.undo();
        EXPECT_EQ(opened.status, PreferencesStatus::Unavailable);
        EXPECT_TRUE(opened.errorNamesTheFile);
        EXPECT_EQ(readFile(file), before);
        EXPECT_FALSE(fs::exists(fs::path(file) += ".corrupt-1"));
    }
    Preferences prefs(file);
    EXPECT_EQ(prefs.status(), PreferencesStatus::Opened);
    EXPECT_EQ(prefs.getInt("kept"), 7);
}

// Counts the completed saves of the current process; after a fork the child has its own copy,
// which the parent does not see.
int gSaves = 0;
void countSave(std::string_view point) {
    if (point == "saved") ++gSaves;
}

// Changes made in a batch reach the file together when the outermost batch goes:
// a process killed inside it leaves none of them, one that gets past it all.
TEST_F(PreferencesFileTest, ABatchSavesItsChangesInOneTransactionWholeOrNotAtAll) {
    {
        Preferences prefs(file);
        prefs.setInt("count", 1);
        prefs.setInt("item 0", 10);
    }
    // The killed run comes first because it must leave the file as it was, so the second run
    // starts from the same count of 1.
    for (const bool killedInside : {true, false}) {
        SCOPED_TRACE(killedInside ? "killed inside the batch" : "past the batch");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            gSaves = 0;
            Preferences::setCrashPointHook(countSave);
            Preferences prefs(file);
            {
                Preferences::Batch outer(prefs);
                prefs.setInt("count", 3);
                // Inside a batch flush returns false and holds the changes back. Exit codes 2, 3
                // and 4 tell the parent which check failed.
                if (prefs.flush()) ::_exit(2);  // held: nothing is written yet
                {
                    // The end of this inner batch must not save either, since the outer one is
                    // still open.
                    Preferences::Batch inner(prefs);
                    prefs.setInt("item 1", 11);
                    prefs.flush();
                }
                prefs.setInt("item 2", 12);
                prefs.flush();
                if (gSaves != 0) ::_exit(3);
                // _exit skips the destructors of both the batch and the store, so the pending
                // changes are lost just as in a kill.
                if (killedInside) ::_exit(0);
            }
            ::_exit(gSaves == 1 && !prefs.hasUnsavedChanges() ? 0 : 4);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);
        Preferences prefs(file);
        // Killed inside, the file keeps count 1 and has neither new item; past the batch it has
        // count 3 and both.
        EXPECT_EQ(prefs.getInt("count"), killedInside ? 1 : 3);
        EXPECT_EQ(prefs.has("item 1"), !killedInside);
        EXPECT_EQ(prefs.has("item 2"), !killedInside);
        EXPECT_EQ(prefs.getInt("item 0"), 10);
    }
}

// Files found at the store's path that are not a usable store.
struct BadFile {
    const char* name;
    std::function<void(const fs::path&)> make;
};

// GoogleTest finds this by its name and argument type and prints the case name; without it, it
// would dump the raw bytes of the struct.
void PrintTo(const BadFile& file, std::ostream* os) { *os << file.name; }

void makeRandomBytes(const fs::path& path) {
    // The fixed seed produces the same 3000 bytes on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string bytes(3000, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    writeFile(path, bytes);
}

// A valid SQLite database that belongs to something else: it opens well but has no prefs table.
void makeForeignDatabase(const fs::path& path) {
    runSql(path, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('ann', 10);");
}

void makeNewerSchema(const fs::path& path) {
    { Preferences prefs(path); }
    // The store builds a proper file first, so the schema version is the one thing that sets it
    // apart from a usable store.
    runSql(path, "PRAGMA user_version = 99;");
}

void makeOurIdWithoutTable(const fs::path& path) {
    { Preferences prefs(path); }
    // Everything the store wrote about the file itself stays in place; just the table is gone.
    runSql(path, "DROP TABLE prefs;");
}

class PreferencesBadFileTest : public ::testing::TestWithParam<BadFile> {
protected:
    TempDir dir;
    fs::path file = dir.path() / "prefs.db";
};

TEST_P(PreferencesBadFileTest, IsMovedAsideAndAnEmptyStoreStarts) {
    GetParam().make(file);
    // With no write-ahead log left over, the main file holds all the data, so the bytes read next
    // are the complete original.
    ASSERT_FALSE(fs::exists(fs::path(file) += "-wal"));
    const std::string original = readFile(file);
    const fs::path aside = fs::path(file) += ".corrupt-1";

    LogCapture log;
    {
        Preferences prefs(file);
        EXPECT_EQ(prefs.status(), PreferencesStatus::Recovered);
        EXPECT_EQ(prefs.movedAsidePath(), aside);
        // Asserted, not just expected, because the next line takes the first element of the error
        // list.
        ASSERT_EQ(log.count(LogLevel::Error), 1u);
        const std::string line = log.texts(LogLevel::Error).front();
        EXPECT_NE(line.find("'" + file.string() + "'"), std::string::npos) << line;
        EXPECT_NE(line.find("'" + aside.string() + "'"), std::string::npos) << line;
        EXPECT_FALSE(prefs.has("entry 0"));
        prefs.setInt("fresh", 1);
        EXPECT_TRUE(prefs.flush());
    }
    EXPECT_EQ(readFile(aside), original);

    // Drops the recovery error, so the count at the end covers the second opening alone.
    log.clear();
    Preferences reopened(file);
    EXPECT_EQ(reopened.status(), PreferencesStatus::Opened);
    EXPECT_EQ(reopened.getInt("fresh"), 1);
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

// The last argument names each case after its BadFile, which must be unique and made of letters,
// digits or underscores to form a valid test name.
INSTANTIATE_TEST_SUITE_P(Files, PreferencesBadFileTest,
                         ::testing::Values(BadFile{"RandomBytes", makeRandomBytes},
                                           BadFile{"ForeignDatabase", makeForeignDatabase},
                                           BadFile{"NewerSchema", makeNewerSchema},
                                           BadFile{"OurIdWithoutTable", makeOurIdWithoutTable}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesFileTest, AnEarlierMovedAsideFileIsNeverOverwritten) {
    const fs::path first = fs::path(file) += ".corrupt-1";
    const fs::path second = fs::path(file) += ".corrupt-2";
    const fs::path third = fs::path(file) += ".corrupt-3";
    LogCapture log;
    writeFile(file, "first bad file");
    { Preferences prefs(file); }
    writeFile(file, "second bad file");
    // The name ending in -2 is free but its log name is not. Moving a database there would pair it
    // with a stray log, so the store has to go on to -3.
    writeFile(fs::path(second) += "-wal", "a stray log holds this name");
    Preferences prefs(file);
    EXPECT_EQ(prefs.status(), PreferencesStatus::Recovered);
    EXPECT_EQ(prefs.movedAsidePath(), third);
    EXPECT_EQ(readFile(first), "first bad file");
    EXPECT_EQ(readFile(third), "second bad file");
    EXPECT_FALSE(fs::exists(second));
}

TEST_F(PreferencesFileTest, AnEmptyFileBecomesANewStoreWithAWarning) {
    // SQLite itself accepts a file of zero bytes as an empty database. There is nothing in it to
    // keep, hence Created with a warning and no file moved aside.
    writeFile(file, "");
    LogCapture log;
    Preferences prefs(file);
    EXPECT_EQ(prefs.status(), PreferencesStatus::Created);
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "'" + file.string() + "' is empty"));
    EXPECT_FALSE(fs::exists(fs::path(file) += ".corrupt-1"));
}

// The child opens the store, makes kWrites writes with a flush after each and reports
// the index of every flushed write through the pipe. Each write i stores entry i and
// the round's "last" counter in the same flush, so both or neither must be there.
constexpr int kWrites = 1000;

// The round number keeps keys apart in the one file that all rounds share: write 5 of round 2 is
// "round 2/5".
std::string entryKey(int round, int i) { return "round " + std::to_string(round) + "/" + std::to_string(i); }
std::string lastKey(int round) { return "round " + std::to_string(round) + "/last"; }
// Values follow from the index alone, so the checker can rebuild them. The length varies with i %
// 97: i = 98 gives "text 98" and a single '#'.
std::string textValue(int i) {
    return "text " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), '#');
}

[[noreturn]] void crashChild(const fs::path& file, int round, int out) {
    {
        Preferences prefs(file);
        // From the second round on, the file was last used by a process that may have been killed;
        // it must open normally, not be recovered or created anew.
        const auto expected = round == 0 ? PreferencesStatus::Created : PreferencesStatus::Opened;
        if (prefs.status() != expected) ::_exit(3);
        for (int i = 0; i < kWrites; ++i) {
            const std::string key = entryKey(round, i);
            // The type cycles with the index: 3 stores the int 21, 4 the float 2.0 and 5 a text.
            // expectRoundIntact repeats this choice, so both switches must change together.
            switch (i % 3) {
                case 0: prefs.setInt(key, i * 7); break;
                case 1: prefs.setFloat(key, static_cast<float>(i) * 0.5f); break;
                default: prefs.setString(key, textValue(i)); break;
            }
            prefs.setInt(lastKey(round), i);
            // The flush comes before the report, so the parent never hears of an index that has
            // not been saved.
            if (!prefs.flush()) ::_exit(4);
            const std::int32_t index = i;
            // A write this small to a pipe is atomic, so the parent receives whole indexes even if
            // the child is killed.
            if (::write(out, &index, sizeof index) != sizeof index) ::_exit(5);
        }
    }
    ::_exit(0);
}

void expectRoundIntact(const Preferences& prefs, int round, int reported) {
    SCOPED_TRACE("round " + std::to_string(round) + ", last reported flush " + std::to_string(reported));
    const int last = prefs.getInt(lastKey(round), -1);
    // The kill may land between a flush and its report.
    EXPECT_GE(last, reported);
    // The child reports each write before it starts the next, so at most one saved write can go
    // unreported: after report 40, last is 40 or 41.
    EXPECT_LE(last, reported + 1);
    for (int i = 0; i <= last; ++i) {
        const std::string key = entryKey(round, i);
        switch (i % 3) {
            case 0: ASSERT_EQ(prefs.getInt(key, -1), i * 7) << key; break;
            // Halves of whole numbers this small are exact in a float, so plain equality is
            // enough.
            case 1: ASSERT_EQ(prefs.getFloat(key, -1.0f), static_cast<float>(i) * 0.5f) << key; break;
            default: ASSERT_EQ(prefs.getString(key, "<missing>"), textValue(i)) << key; break;
        }
    }
    // The entry after the counter must be missing; finding it would mean that a flush was saved in
    // part.
    EXPECT_FALSE(prefs.has(entryKey(round, last + 1)));
}

TEST(PreferencesCrashTest, EveryFlushedWriteSurvivesAKilledProcess) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.db";
    std::mt19937 rng(20240611);
    constexpr int kRounds = 5;
    // -1 stands for no report yet, as 0 is a valid index.
    std::vector<int> reported(kRounds, -1);

    for (int round = 0; round < kRounds; ++round) {
        // Picks the index to wait for, from 1 to 998, so at least one more write follows it and
        // the kill can land while the child is busy.
        const int target = std::uniform_int_distribution<int>(1, kWrites - 2)(rng);
        const int delayMicros = std::uniform_int_distribution<int>(0, 400)(rng);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            crashChild(file, round, fds[1]);
        }
        ::close(fds[1]);
        std::int32_t index = -1;
        // Yields false at the end of the pipe, which the parent can see only because it closed its
        // own copy of the write end.
        auto readIndex = [&]() { return ::read(fds[0], &index, sizeof index) == sizeof index; };
        while (reported[round] < target && readIndex()) reported[round] = index;
        // A random wait of up to 400 microseconds spreads the kills over the stages of a write, a
        // flush and a report.
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros));
        ::kill(child, SIGKILL);
        while (readIndex()) reported[round] = index;  // until the pipe closes with the child
        ::close(fds[0]);
        // The child is reaped only after the kill, so its process id cannot have passed to another
        // process by then.
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Either our kill ended it, or it finished every write first.
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0) << "the child failed in round " << round;
            ASSERT_EQ(reported[round], kWrites - 1);
        } else {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        }
        ASSERT_GE(reported[round], target) << "round " << round;
    }

    // Checked once after all rounds, so a later crash that harmed an earlier round's entries would
    // show up too.
    LogCapture log;
    Preferences prefs(file);
    EXPECT_EQ(prefs.status(), PreferencesStatus::Opened);
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
    for (int round = 0; round < kRounds; ++round) expectRoundIntact(prefs, round, reported[round]);
}

}  // namespace
