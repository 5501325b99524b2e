// Whole runs of the game executable: the progress it saves, the data folder it
// claims, and what it does with a command line or a folder it cannot use.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/DataFolderLock.hpp"
#include "engine/io/Preferences.hpp"

// POSIX leaves the declaration of this null-terminated array of "NAME=value" strings to the
// program. environment() copies it for each child.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// A file that does not exist gives an empty string rather than an error, so a caller can poll for
// a file that is still to be made.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Built by finish() once the child has ended, so both texts are complete.
struct Outcome {
    int exitCode = -1;  // -1 when it did not exit by itself (a signal, an abort)
    std::string out;
    std::string err;
};

// Gives each test its own folder tree and a way to launch the game in it. start() launches a child
// and finish() waits for it and collects its output; run() does both. The fixture remembers only
// the output files of the latest start(), so finish() fits that child and no earlier one.
class SavedRun : public ::testing::Test {
protected:
    SavedRun() {
        static std::atomic<int> counter{0};
        // The process id keeps test processes that run side by side apart, and the counter keeps
        // the fixtures within one process apart. Leftovers under a reused id are removed before
        // the folder is made.
        root = fs::temp_directory_path() / ("game-run-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root);
        fs::create_directories(root);
        // Only the path is set here. The folder does not exist yet, so a first run also shows that
        // the game makes it.
        data = root / "data";
    }
    ~SavedRun() override {
        // Errors go into ec because a destructor must not throw; a folder that cannot be removed
        // is simply left behind.
        std::error_code ec;
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root, ec);
    }

    // The environment of a run: ours, with these variables set (an empty value unsets).
    std::vector<std::string> environment(const std::map<std::string, std::string>& changes) const {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            // Each inherited variable named in changes is dropped here and appended below only if
            // it has a value, so no changed name appears twice. With {"HOME", ""} the child has no
            // HOME at all; with {"HOME", "/x"} it has just "HOME=/x".
            if (!changes.count(entry.substr(0, entry.find('=')))) env.push_back(entry);
        }
        for (const auto& [name, value] : changes)
            if (!value.empty()) env.push_back(name + "=" + value);
        return env;
    }

    pid_t start(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {}) {
        // The number gives each run of a test its own pair of files, out-0 and err-0 for the
        // first, so a later run does not truncate the output of an earlier one that is still
        // going.
        const int n = runs++;
        outFile = root / ("out-" + std::to_string(n));
        errFile = root / ("err-" + std::to_string(n));
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's descriptors 1 and 2 become files, not pipes. It can then write any amount
        // without blocking while the parent does nothing but wait.
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> argStrings{GAME_EXECUTABLE};
        argStrings.insert(argStrings.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // The pointers lead into argStrings, which must neither grow nor go away before
        // posix_spawn returns. The same holds for envStrings and envp below.
        for (std::string& a : argStrings) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> envStrings = environment(env);
        std::vector<char*> envp;
        for (std::string& e : envStrings) envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t pid = -1;
        // No shell is involved, so empty arguments, spaces and very long texts reach the game
        // exactly as given. posix_spawn returns the error number itself, which is why rc and not
        // errno goes to strerror.
        const int rc = posix_spawn(&pid, GAME_EXECUTABLE, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(rc, 0) << std::strerror(rc);
        return pid;
    }

    Outcome finish(pid_t pid) {
        Outcome r;
        int status = 0;
        // The wait comes before the files are read, or the end of the output could be missing. It
        // also reaps the child.
        EXPECT_EQ(::waitpid(pid, &status, 0), pid);
        // A crash gives -1, so it can never pass for an expected exit code of 1 or 2.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readFile(outFile);
        r.err = readFile(errFile);
        return r;
    }

    Outcome run(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {}) {
        return finish(start(args, env));
    }

    fs::path root;
    fs::path data;
    fs::path outFile, errFile;
    int runs = 0;
};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The second run is given no volume, so the 0.25 it prints can only come from the store. The
// payout adds to what was saved: 99999999 + 99999999 = 199999998.
TEST_F(SavedRun, ASecondRunContinuesTheProgressAndSettingsOfTheFirst) {
    const Outcome first = run({"--data", data.string(), "--frames", "30", "--dev-payout", "--sound-volume", "0.25"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_TRUE(contains(first.out, "stored money:    99999999\n")) << first.out;
    EXPECT_TRUE(contains(first.out, "stored sound volume: 0.25\n")) << first.out;

    const Outcome second = run({"--data", data.string(), "--frames", "30", "--dev-payout"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_TRUE(contains(second.out, "stored money:    199999998\n")) << second.out;
    EXPECT_TRUE(contains(second.out, "stored sound volume: 0.25\n")) << second.out;

    // On disk, as the profile stores them.
    engine::Preferences store(data / "preferences.sqlite");
    // run() has waited for the game to end, so what is read here is what it left on disk and not a
    // state in between.
    EXPECT_EQ(store.status(), engine::PreferencesStatus::Opened);
    EXPECT_EQ(store.getString("v1_3_MoneyPlayerInfo"), R"({"$content":199999998,"$type":"System.Int32"})");
    EXPECT_EQ(store.getString("v1_3_SoundVolume"), R"({"$content":0.25,"$type":"System.Double"})");
}

// Tries the choices in order: XDG_DATA_HOME when set, otherwise .local/share under HOME, otherwise
// exit code 1 with a message that points to --data. Neither folder is made beforehand, so the game
// has to create the whole path.
TEST_F(SavedRun, WithoutADataFolderTheProgressGoesToThePerUserFolder) {
    const fs::path xdg = root / "xdg";
    const fs::path home = root / "home";
    const Outcome withXdg =
        run({"--frames", "5", "--sound-volume", "0.5"}, {{"XDG_DATA_HOME", xdg.string()}, {"HOME", home.string()}});
    ASSERT_EQ(withXdg.exitCode, 0) << withXdg.err;
    EXPECT_TRUE(fs::exists(xdg / "superhero-city" / "preferences.sqlite"));
    // HOME was set as well, so this shows that XDG_DATA_HOME wins and nothing is written to both.
    EXPECT_FALSE(fs::exists(home / ".local"));

    const Outcome withHome = run({"--frames", "5"}, {{"XDG_DATA_HOME", ""}, {"HOME", home.string()}});
    ASSERT_EQ(withHome.exitCode, 0) << withHome.err;
    EXPECT_TRUE(fs::exists(home / ".local" / "share" / "superhero-city" / "preferences.sqlite"));

    const Outcome withNeither = run({"--frames", "5"}, {{"XDG_DATA_HOME", ""}, {"HOME", ""}});
    EXPECT_EQ(withNeither.exitCode, 1);
    EXPECT_TRUE(contains(withNeither.err, "--data")) << withNeither.err;
}

TEST_F(SavedRun, ASecondCopyOnTheSameDataFolderIsRefused) {
    // Another process: a long run of the game itself.
    const pid_t firstCopy = start({"--data", data.string(), "--frames", "2000000000"});
    const fs::path lock = data / ".lock";
    // The child needs some time to claim the folder, so the test polls for its process id in the
    // lock file. Comparing the whole line with its newline keeps a half-written id from counting;
    // the deadline ends the wait if the claim never comes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (readFile(lock) != std::to_string(firstCopy) + "\n" && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(readFile(lock), std::to_string(firstCopy) + "\n") << "the first copy never claimed the folder";

    // This run replaces outFile and errFile, so the first copy is later reaped with a plain
    // waitpid and not with finish().
    const Outcome second = run({"--data", data.string(), "--frames", "5", "--sound-volume", "0.1"});
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_TRUE(
        contains(second.err, "in use by another running copy of the game (process " + std::to_string(firstCopy) + ")"))
        << second.err;
    EXPECT_FALSE(contains(second.out, "frames run")) << "it ran anyway";
    ::kill(firstCopy, SIGKILL);
    // SIGKILL leaves the first copy no chance to tidy up, so the next run also shows that a lock
    // file left behind does not block the folder. Waiting makes sure the process has ended before
    // that run starts.
    int status = 0;
    ::waitpid(firstCopy, &status, 0);

    // The folder is free once that copy is gone, and nothing of the refused run was stored.
    const Outcome after = run({"--data", data.string(), "--frames", "5"});
    EXPECT_EQ(after.exitCode, 0) << after.err;
    // Only the refused run was given a volume. Had it stored anything, 0.1 would appear here.
    EXPECT_TRUE(contains(after.out, "stored sound volume: (none)")) << after.out;
}

TEST_F(SavedRun, AFolderOrStoreThatCannotBeUsedStopsTheRunWithAMessage) {
    struct Case {
        const char* name;
        // A function and not a path, because the obstacle has to be built under the fixture's
        // root. The cases use different names there, so none meets the leftovers of another.
        std::function<fs::path(const fs::path& root)> make;  // gives the --data folder
        const char* message;
    };
    // /proc/self exists as a folder but takes no new files even from root, so that case needs no
    // skip for root.
    const Case cases[] = {
        {"a file where the folder should be",
         [](const fs::path& r) {
             std::ofstream(r / "plain file") << "x";
             return r / "plain file";
         },
         "cannot be made"},
        {"a folder nothing can be made in", [](const fs::path&) { return fs::path("/proc/self"); },
         "cannot be written"},
        {"a folder where the store should be",
         [](const fs::path& r) {
             fs::create_directories(r / "d1" / "preferences.sqlite");
             return r / "d1";
         },
         "cannot be used"},
        {"a folder where the store's log should be",
         [](const fs::path& r) {
             // SQLite keeps its write-ahead log beside the database under the name with "-wal"
             // added. Here the database name itself is free and only the log is blocked.
             fs::create_directories(r / "d2" / "preferences.sqlite-wal");
             return r / "d2";
         },
         "cannot be used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = run({"--data", c.make(root).string(), "--frames", "5"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(contains(r.err, c.message)) << r.err;
        EXPECT_FALSE(contains(r.out, "frames run")) << "it ran anyway";
    }
}

TEST_F(SavedRun, AReadOnlyDataFolderStopsTheRun) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
    fs::create_directories(data);
    // Read and execute stay, so the folder can still be listed and entered; only making files in
    // it fails.
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
    const Outcome r = run({"--data", data.string(), "--frames", "5"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(contains(r.err, "cannot be written")) << r.err;
}

// Found out at start, not at the first save after a session of play.
TEST_F(SavedRun, AStoreThatCannotBeWrittenStopsTheRunAtStart) {
    // A normal run makes the store first, so the failure below concerns an existing file in a
    // folder that is itself writable.
    ASSERT_EQ(run({"--data", data.string(), "--frames", "5"}).exitCode, 0);
    const fs::path store = data / "preferences.sqlite";
    ASSERT_TRUE(fs::exists(store));
    // Root writes past file modes: the file is made immutable instead.
    const bool root = ::geteuid() == 0;
    // Gives false when the file cannot be opened or the file system or the process's rights do not
    // allow the flag. Each step runs only if the one before it worked.
    const auto setImmutable = [&](bool on) {
        const int fd = ::open(store.c_str(), O_RDONLY);
        int flags = 0;
        bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        // The flags were read first so that only the immutable bit changes and the file's others
        // are written back as they were.
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0) ::close(fd);
        return done;
    };
    if (root && !setImmutable(true)) GTEST_SKIP() << "no immutable files here";
    if (!root) fs::permissions(store, fs::perms::owner_read);

    const Outcome r = run({"--data", data.string(), "--frames", "5"});
    // Undone before the checks, since even root cannot delete an immutable file and the fixture's
    // clean-up would leave it behind.
    if (root) setImmutable(false);
    else fs::permissions(store, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(contains(r.err, "cannot be written")) << r.err;
    EXPECT_FALSE(contains(r.out, "frames run")) << "it ran anyway";
}

// The expected codes fall into two groups: 2 for a command line that is wrong in itself, 1 for a
// well-formed one that names a file or folder that cannot be used.
TEST_F(SavedRun, ABadCommandLineOrSettingsFileIsAnErrorNeverACrash) {
    std::ofstream(root / "broken.json") << "{\"fixedStep\": ";
    {
        std::ofstream big(root / "big.json");
        // An empty object followed by 2 MiB of spaces is still valid JSON, so its size is the only
        // ground for refusing it.
        big << "{}" << std::string(2u << 20, ' ');
    }
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    };
    const std::string d = data.string();
    // A name of 300 letters is over the 255-byte limit of the usual Linux file systems. /dev/zero
    // never reaches an end, so it has to be refused by its kind and not by reading it.
    const Case cases[] = {
        {{"--settings", std::string(300, 's')}, 1, "File name too long"},
        {{"--settings", (root / std::string(300, 's') / "x.json").string()}, 1, "cannot be used"},
        {{"--settings", "/dev/zero"}, 1, "not a regular file"},
        {{"--settings", (root / "missing.json").string()}, 1, "no such file"},
        {{"--settings", (root / "broken.json").string()}, 1, "is not valid JSON"},
        {{"--settings", (root / "big.json").string()}, 1, "larger than"},
        {{"--settings", root.string()}, 1, "not a regular file"},
        {{"--settings", ""}, 2, "--settings needs a value, not an empty text"},
        {{"--data", ""}, 2, "--data needs a value, not an empty text"},
        {{"--input", ""}, 2, "--input needs a value, not an empty text"},
        {{"--map", ""}, 2, "--map needs a value, not an empty text"},
        // A forgotten folder does not take the next option as one.
        {{"--data", "--frames", "300"}, 2, "--data needs a value, not the option '--frames'"},
        {{"--resources", (root / "none").string()}, 1, "is not a folder"},
        {{"--sound-volume", "2"}, 2, "from 0 to 1"},
        {{"--sound-volume", "nan"}, 2, "from 0 to 1"},
        {{"--frames", "many"}, 2, "--frames"},
        {{"--frames"}, 2, "needs a value"},
        {{"--unknown"}, 2, "unknown option"},
        {{"--" + std::string(100000, 'x')}, 2, "unknown option '--xxxx"},
    };
    for (const Case& c : cases) {
        // The test's own folder comes first in every case, so a run that is wrongly accepted does
        // not touch the user's real progress. In the --data cases the faulty option is therefore
        // the second one.
        std::vector<std::string> args = {"--data", d};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(c.args.front() + " " + (c.args.size() > 1 ? c.args[1].substr(0, 60) : ""));
        const Outcome r = run(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_TRUE(contains(r.err, c.message)) << r.err;
        EXPECT_FALSE(contains(r.out, "frames run")) << "it ran anyway";
        // Measures the first line of the message, which matters most for the option of 100000
        // letters. A message without a newline fails too, as npos is the largest value.
        EXPECT_LT(r.err.find('\n'), 600u) << "the input is echoed cut to a readable length";
    }
}

}  // namespace
