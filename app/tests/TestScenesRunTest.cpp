/*
 * Runs the game executable on its test scenes for a fixed number of frames and checks the figures
 * printed at the end. runGame() starts the game through a shell and gathers its whole output;
 * figure() and text() then pick single "  name: value" lines out of it. The tests share no state,
 * as each run has a data folder that is deleted afterwards. Timing differs between machines, so
 * several checks use bounds and not exact values.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

// The exit code stays -1 when the pipe could not be opened or the command did not end by a normal
// exit.
struct GameProcess {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs the game from the repository's root with `args`, on a data folder of
// this test process.
GameProcess runGame(const std::string& args) {
    // The process id keeps parallel test processes apart. The folder is removed once the game has
    // ended, so the next call starts without saved progress.
    const fs::path data = fs::temp_directory_path() / ("test-scenes-data-" + std::to_string(::getpid()));
    GameProcess run;
    // The shell splits args at spaces, so one string can carry several options. The redirection at
    // the end puts error messages into the same pipe.
    const std::string command = std::string(GAME_EXECUTABLE) + " --data " + data.string() + " " + args + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    // pclose waits for the command and returns its wait status. The loop above has read to the end
    // by then, so the game cannot be stuck on a full pipe.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    fs::remove_all(data);
    return run;
}

// The number printed after "  name: ", or -1.
long figure(const std::string& output, const std::string& name) {
    // The line break and two spaces tie the match to the start of a line, so "toggles" does not
    // match inside "unit toggles". The name goes into the pattern unescaped. stol stops at a
    // decimal point, so "1.75" gives 1.
    const std::regex line("\\n  " + name + ": ([0-9.]+)");
    std::smatch m;
    return std::regex_search(output, m, line) ? std::stol(m[1].str()) : -1;
}

TEST(TestScenesRun, TheCentralUpdateBenchmarkMovesEveryUnitEachFrameAndPrintsItsCost) {
    const GameProcess run = runGame("--scene UpdateBenchmark --frames 30");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("active scene:    UpdateBenchmark"), std::string::npos) << run.output;
    ASSERT_NE(run.output.find("measured:"), std::string::npos) << run.output;
    EXPECT_EQ(figure(run.output, "units"), 2000) << run.output;
    const long updates = figure(run.output, "unit updates");
    // Two of the 30 frames may pass without updates: 2000 * 28 = 56000 is the least accepted,
    // 60000 would be all of them.
    EXPECT_GE(updates, 2000L * 28) << "every unit in (nearly) every frame: " << run.output;
    EXPECT_EQ(updates % 2000, 0) << "whole frames of all units";
    // The figure is cut to a whole number, so 0 is a normal result; only a missing line gives -1.
    EXPECT_GE(figure(run.output, "central update ms per frame"), 0) << run.output;
}

TEST(TestScenesRun, TheSpawnStressTestTogglesAHundredObjectsAFrame) {
    const GameProcess run = runGame("--scene SpawnStress --frames 20");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(figure(run.output, "objects"), 10000) << run.output;
    const long toggles = figure(run.output, "toggles");
    // As above, two frames of slack: at least 1800 toggles in 20 frames.
    EXPECT_GE(toggles, 100L * 18) << run.output;
    EXPECT_EQ(toggles % 100, 0);
    const long active = figure(run.output, "active objects");
    EXPECT_GT(active, 0) << run.output;
    EXPECT_LE(active, toggles) << "only toggled copies are active";
}

TEST(TestScenesRun, TheJsonCheckTellsARoundTripFromAWrongTypeAndAnExtraMember) {
    const GameProcess run = runGame("--scene JsonCheck --frames 5");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The full line is compared, since "valid" alone would also be found in "not valid".
    EXPECT_NE(run.output.find("  sample 1: valid\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("  sample 2: not valid\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("  sample 3: not valid\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Is valid JSON: True"), std::string::npos) << run.output;
}

// The text printed after "  name: ", or "".
std::string text(const std::string& output, const std::string& name) {
    // Takes everything up to the line break, unlike figure(). A missing line and an empty value
    // look the same to the caller.
    const std::regex line("\\n  " + name + ": ([^\\n]*)");
    std::smatch m;
    return std::regex_search(output, m, line) ? m[1].str() : std::string();
}

TEST(TestScenesRun, TheSkinGalleryDrawsFourWindowsWithTheirControls) {
    const GameProcess run = runGame("--scene SkinGallery --frames 5");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(figure(run.output, "windows"), 4) << run.output;
    // Two control galleries (one toggle each), four settings toggles and twenty list rows.
    EXPECT_EQ(figure(run.output, "toggles"), 2 + 4 + 20) << run.output;
    EXPECT_EQ(figure(run.output, "sliders"), 8) << "four sliders and scroll bars per gallery: " << run.output;
}

TEST(TestScenesRun, TheItemRegistryDumpHoldsItsThreeItems) {
    const GameProcess run = runGame("--scene ItemRegistryDump --frames 5");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(figure(run.output, "registered items"), 3) << run.output;
}

TEST(TestScenesRun, TheLogTestShowsAGemsLineEverySecondAndTurnsBothObjects) {
    const GameProcess run = runGame("--scene LogTest --frames 200");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(text(run.output, "last line"), "+geeeeems Gems") << run.output;
    EXPECT_GE(figure(run.output, "log lines shown"), 1) << run.output;
    EXPECT_LE(figure(run.output, "log lines shown"), 4) << run.output;
    // The objects turn by whole steps of 15 and 10 degrees, once a frame.
    const auto offStep = [](const std::string& angle, float step) {
        // The distance to the nearest multiple of the step. For 44.97 and a step of 15 the nearest
        // is 3 * 15 = 45, which leaves 0.03 and passes the limit of 0.1.
        const float a = std::stof(angle);
        return std::abs(a - step * std::round(a / step));
    };
    const std::string angle = text(run.output, "object angle"), canvasAngle = text(run.output, "canvas object angle");
    // stof throws on an empty text, so missing lines have to stop the test here.
    ASSERT_FALSE(angle.empty() || canvasAngle.empty()) << run.output;
    EXPECT_LT(offStep(angle, 15.0f), 0.1f) << angle;
    EXPECT_LT(offStep(canvasAngle, 10.0f), 0.1f) << canvasAngle;
    // Zero is a multiple of every step, so an object that never turned would pass the check above.
    EXPECT_NE(std::stof(angle), 0.0f);
}

TEST(TestScenesRun, TheCameraDemoDummyWalksByItsKeysAndTheChasersWearItsHealthDown) {
    // The script walks the dummy forward, sprinting for the first second, then a second to the left, walking.
    const GameProcess run = runGame("--scene CameraDemo --frames 500 --input resources/Demo/CameraDemo.json");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(text(run.output, "camera mode"), "0") << "third person: " << run.output;
    EXPECT_GT(std::stof(text(run.output, "dummy walked")), 5.0f) << "the keys move it: " << run.output;
    // Kept as text so that the health bar can be compared with it digit for digit further down.
    const std::string health = text(run.output, "dummy health");
    ASSERT_FALSE(health.empty()) << run.output;
    // It starts at full health, so a few blows leave it wounded but alive.
    EXPECT_GT(std::stof(health), 0.0f) << run.output;
    EXPECT_LT(std::stof(health), 100.0f) << "the chasers struck: " << run.output;
    EXPECT_EQ(text(run.output, "health bar"), health) << "the bar follows the dummy's health";
    EXPECT_LE(std::stof(text(run.output, "closest enemy distance")), 2.0f) << run.output;
    EXPECT_EQ(text(run.output, "score"), "Zombies: 0, Worms: 0") << "the dummy never strikes back: " << run.output;
}

// The counterpart of the test before: no input script and only 120 frames, a time in which no blow
// has landed yet.
TEST(TestScenesRun, WithoutInputTheCameraDemoDummyStandsAtFullHealthUntilTheChasersArrive) {
    const GameProcess run = runGame("--scene CameraDemo --frames 120");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(text(run.output, "dummy walked"), "0.00") << run.output;
    EXPECT_EQ(text(run.output, "dummy health"), "100.00") << run.output;
    EXPECT_EQ(text(run.output, "health bar"), "100.00") << run.output;
}

TEST(TestScenesRun, AnUnknownSceneIsRefusedBeforeAnyFrameWithTheNamesThatExist) {
    const GameProcess run = runGame("--scene Nowhere --frames 5");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    // The searched text stops after "Game" without a closing bracket, so further scenes may follow
    // in the list.
    EXPECT_NE(run.output.find("game: there is no scene 'Nowhere' in the build list (Splash, Menu, Game"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("frames run"), std::string::npos);
}

}  // namespace
