/*
 * Runs the game executable as a child process through the shell and judges it by its exit code and
 * its printed text. Each test writes its scripts into a folder of its own, passes them on the
 * command line and searches the output for the messages and summary lines it expects. Runs within
 * one test share a data folder, so a later run finds the progress an earlier one stored; the
 * fixture deletes both folders afterwards, and the next test begins as a first start.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/ImageCodec.hpp"

namespace {

namespace fs = std::filesystem;

struct GameProcess {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// The progress of these runs: a folder of this test process, never the user's
// own data folder, nor one that a test running beside it has claimed.
const fs::path& dataFolder() {
    // Static, so that each run of this process gets the same path; the process id keeps test
    // processes running at the same time apart, since the game refuses a data folder another copy
    // has claimed.
    static const fs::path folder = fs::temp_directory_path() / ("game-run-data-" + std::to_string(::getpid()));
    return folder;
}

// Runs `executable` (the game by default) from `workingFolder` (the
// repository's root, where the tests run, by default) with `args`.
GameProcess runGame(const std::string& args, const fs::path& workingFolder = {},
                    const std::string& executable = GAME_EXECUTABLE) {
    GameProcess run;
    // The shell splits `args` into words, so one string can hold several options. A `cd` that
    // fails skips the game and leaves the shell's non-zero code. The redirection puts errors into
    // the same pipe, which the tests rely on to find messages meant for stderr.
    const std::string command = (workingFolder.empty() ? "" : "cd " + workingFolder.string() + " && ") + executable +
                                " --data " + dataFolder().string() + " " + args + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = pclose(pipe);
    // The status from pclose is an encoded wait status, not the exit code itself. The code stays
    // -1 when the pipe could not be opened or the shell did not exit normally, which matches none
    // of the codes expected here.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct SceneVisit {
    unsigned frame = 0;
    std::string name;
};

// The "scenes passed" of a run's summary, in order.
std::vector<SceneVisit> scenesPassed(const std::string& output) {
    std::vector<SceneVisit> visits;
    std::size_t at = output.find("scenes passed:\n");
    if (at == std::string::npos) return visits;
    // Steps past the heading to the first visit. A line such as "  frame   120  Menu" gives {120,
    // "Menu"}; the first line of another shape, normally "active scene:", ends the list.
    at = output.find('\n', at) + 1;
    for (;;) {
        const std::size_t end = output.find('\n', at);
        const std::string line = output.substr(at, end - at);
        unsigned frame = 0;
        // The width 63 in the format leaves room for the terminating zero. Reading stops at white
        // space, so a scene name must be a single word to come back whole.
        char name[64] = {};
        if (std::sscanf(line.c_str(), "  frame %u %63s", &frame, name) != 2) break;
        visits.push_back({frame, name});
        at = end + 1;
    }
    return visits;
}

class GameRun : public ::testing::Test {
protected:
    // name() is static and asks the test framework, so it can be called before the fixture's
    // members exist. The test's name keeps the folders of different tests in one process apart.
    GameRun() : folder(fs::temp_directory_path() / ("game-run-" + std::to_string(::getpid()) + "-" + name())) {
        fs::create_directories(folder);
    }
    ~GameRun() override {
        fs::remove_all(folder);
        fs::remove_all(dataFolder());
    }

    static std::string name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

    std::string write(const std::string& file, const std::string& text) {
        const fs::path path = folder / file;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the game is started to read it.
        std::ofstream(path) << text;
        return path.string();
    }

    fs::path folder;
};

TEST_F(GameRun, AMalformedScriptIsRefusedBeforeTheRunWithItsLineAndMember) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The first two texts are refused while loading. The third is well formed and fails only at
    // the build list check in ScriptedRun::start, yet must be reported in the same form.
    const Case cases[] = {
        {"{\n  \"events\": [\n    {\"at\": 1,}\n  ]\n}", ": line 3: not valid JSON"},
        {"{\n  \"events\": [\n    {\"button\": \"Jump\"}\n  ]\n}", ": line 3, member 'events[0].at': is missing"},
        {"{\n  \"scene\": \"Nowhere\",\n  \"events\": []\n}", ": line 2, member 'scene': there is no scene 'Nowhere'"},
    };
    for (const Case& c : cases) {
        const std::string script = write("bad.json", c.text);
        // Exit code 2 marks a refused command line or script, as opposed to 1 for a run that
        // failed. The refusal comes before the frame loop, so the summary with its "frames run"
        // line is never printed.
        const GameProcess run = runGame("--input " + script);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("game: input script " + script + c.message), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("frames run"), std::string::npos) << "no frame was run";
    }
    const GameProcess missing = runGame("--input " + (folder / "none.json").string());
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.output.find("line 0: there is no such file"), std::string::npos) << missing.output;
}

TEST_F(GameRun, AnEventThatCannotBePlayedEndsTheRunWithAFailure) {
    const std::string script =
        write("splash.json", "{\"scene\": \"Splash\", \"events\": [\n  {\"at\": 0, \"touch\": \"NoSuchWidget\"}\n]}");
    const GameProcess run = runGame("--input " + script);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("line 2, member 'events[0].touch': no active interface object named 'NoSuchWidget'"),
              std::string::npos)
        << run.output;
}

TEST_F(GameRun, AnUnknownWidgetIsNamedCutShortBesideTheWidgetsTheSceneHas) {
    // 3 << 20 is 3145728 bytes, the size the message must state in place of the full name.
    const std::string name(3u << 20, 'W');
    const std::string script =
        write("huge.json", "{\"scene\": \"Game\", \"events\": [{\"at\": 0, \"touch\": \"" + name + "\"}]}");
    const GameProcess run = runGame("--play --frames 1200 --input " + script);
    EXPECT_EQ(run.exitCode, 1);
    const std::size_t at = run.output.find("no active interface object named 'WWW");
    // A failure prints only the first 2000 characters, as the output might contain the huge name.
    ASSERT_NE(at, std::string::npos) << run.output.substr(0, 2000);
    const std::string line = run.output.substr(at, run.output.find('\n', at) - at);
    EXPECT_LT(line.size(), 1000u) << "the name is cut to a readable length";
    EXPECT_NE(line.find("(3145728 bytes)"), std::string::npos) << line;
    EXPECT_NE(line.find("MoveStick"), std::string::npos) << "the error lists the widgets of the scene: " << line;
    EXPECT_NE(line.find("JumpButton"), std::string::npos) << line;
}

TEST_F(GameRun, AScriptPressesTheKeysTheGameReadsAndTheBackKeyLeavesForTheMenu) {
    const std::string script =
        write("back.json", "{\"scene\": \"Game\", \"events\": [{\"at\": 1, \"button\": \"L\"}]}");
    const GameProcess run = runGame("--play --frames 1200 --input " + script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<SceneVisit> scripted = scenesPassed(run.output);
    // The first start passes through the benchmark on its way to the menu.
    ASSERT_EQ(scripted.size(), 6u) << run.output;
    EXPECT_EQ(scripted[2].name, "PerformanceDetecting");
    EXPECT_EQ(scripted[4].name, "Game");
    EXPECT_EQ(scripted[5].name, "Menu") << "the script's L took him back to the menu";

    // Without a script, --back-to-menu waits for the game's first second; the
    // benchmark has run in this data folder already.
    const GameProcess back = runGame("--play --frames 1200 --until-scene Menu --back-to-menu");
    // The target scene does not stop the run while a press is still pending, so passing the menu
    // on the way in does not count; only the return after L does.
    ASSERT_EQ(back.exitCode, 0) << back.output;
    const std::vector<SceneVisit> visits = scenesPassed(back.output);
    ASSERT_EQ(visits.size(), 4u) << back.output;
    EXPECT_EQ(visits[2].name, "Game");
    EXPECT_EQ(visits[3].name, "Menu");
    // L waits for one second of the game scene, which is 60 frames at a delta of 1/60 s.
    EXPECT_GE(visits[3].frame, visits[2].frame + 60) << back.output;
}

TEST_F(GameRun, TheGameFindsItsResourcesFromAnyFolderAndRefusesToRunWithoutThem) {
    // The command changes folder before it starts the game, so GAME_EXECUTABLE must be an absolute
    // path here.
    const GameProcess elsewhere = runGame("--play --frames 1200 --until-scene Game", folder);
    ASSERT_EQ(elsewhere.exitCode, 0) << elsewhere.output;
    EXPECT_NE(elsewhere.output.find("  Splash\n"), std::string::npos) << elsewhere.output;
    EXPECT_NE(elsewhere.output.find("hero health:     100.0 / 100.0"), std::string::npos) << elsewhere.output;

    // A copy of the executable with no resources around it.
    const fs::path alone = folder / "game";
    fs::copy_file(GAME_EXECUTABLE, alone);
    const GameProcess lost = runGame("--frames 10", folder, alone.string());
    EXPECT_EQ(lost.exitCode, 1) << lost.output;
    EXPECT_NE(lost.output.find("the game's resources were not found"), std::string::npos) << lost.output;
    EXPECT_EQ(lost.output.find("frames run"), std::string::npos) << "nothing was played on defaults";

    // The path is made absolute from the test's own working folder, which must be the repository's
    // root, because the child runs elsewhere. The same lone copy that failed above now starts, so
    // only the resources made the difference.
    const GameProcess given =
        runGame("--frames 10 --resources " + fs::current_path().string() + "/resources", folder, alone.string());
    EXPECT_EQ(given.exitCode, 0) << given.output;
}

TEST_F(GameRun, TheTraceSaysWhyAWalkOrARopeShotDidNothing) {
    // Straight at the low obstacle east of the spawn, without a jump.
    const std::string walk = write(
        "walk.json",
        R"({"scene": "Game", "end": 5, "events": [{"at": 0.5, "touch": "MoveStick", "drag": [0, 100], "hold": 4}]})");
    // The stick is held from 0.5 to 4.5 s, which leaves time for the full second of being held up
    // to be reported before the script ends the run at 5.
    const GameProcess walked = runGame("--play --frames 1200 --trace --input " + walk);
    ASSERT_EQ(walked.exitCode, 0) << walked.output;
    EXPECT_NE(walked.output.find("hero Run -> Stand"), std::string::npos) << walked.output;
    EXPECT_NE(walked.output.find("hero held up for 1.0 s with the stick pushed: 'Obstacle Low"), std::string::npos)
        << walked.output;
    EXPECT_NE(walked.output.find("is a low obstacle; obstacle climbing is locked"), std::string::npos) << walked.output;

    const std::string rope =
        write("rope.json", R"({"scene": "Game", "end": 4, "events": [{"at": 2.6, "touch": "RopeButton"}]})");
    const GameProcess roped = runGame("--play --frames 1200 --trace --input " + rope);
    // A shot that misses is not a failure of the run: the code stays 0 and only the trace's log
    // line tells of it.
    ASSERT_EQ(roped.exitCode, 0) << roped.output;
    EXPECT_NE(roped.output.find("log info: Rope: the shot missed: "), std::string::npos) << roped.output;
}

TEST_F(GameRun, AScriptedRunIntoTheGameTracesEverySecondAndDrawsTheMap) {
    // With no events, "end" alone stops the run, two seconds into the script; otherwise it would
    // go on to the frame limit.
    const std::string script = write("game.json", "{\"scene\": \"Game\", \"end\": 2, \"events\": []}");
    const fs::path map = folder / "map.png";
    const GameProcess run = runGame("--play --frames 1200 --input " + script + " --trace --map " + map.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Splash    no hero"), std::string::npos) << run.output;
    // Either form will do: the test asks that the game scene is traced, not that the hero is
    // already there.
    const bool heroOrNot = run.output.find("Game      no hero") != std::string::npos ||
                           run.output.find("Game      hero at") != std::string::npos;
    EXPECT_TRUE(heroOrNot) << run.output;
    EXPECT_NE(run.output.find("active scene:    Game"), std::string::npos) << run.output;

    std::ifstream in(map, std::ios::binary);
    // The extra parentheses around the first iterator matter: without them the line would declare
    // a function instead of reading the file.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const auto image = engine::image::decode(bytes, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 680) << "the 340 m district at half a metre a pixel";
    EXPECT_EQ(image->height, 680);
}

}  // namespace
