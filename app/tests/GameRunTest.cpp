#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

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
    static const fs::path folder = fs::temp_directory_path() / ("game-run-data-" + std::to_string(::getpid()));
    return folder;
}

// Runs the game from the repository's root (where the tests run) with `args`.
GameProcess runGame(const std::string& args) {
    GameProcess run;
    const std::string command =
        std::string(GAME_EXECUTABLE) + " --data " + dataFolder().string() + " " + args + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class GameRun : public ::testing::Test {
protected:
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
    const Case cases[] = {
        {"{\n  \"events\": [\n    {\"at\": 1,}\n  ]\n}", ": line 3: not valid JSON"},
        {"{\n  \"events\": [\n    {\"button\": \"Jump\"}\n  ]\n}", ": line 3, member 'events[0].at': is missing"},
        {"{\n  \"scene\": \"Nowhere\",\n  \"events\": []\n}", ": line 2, member 'scene': there is no scene 'Nowhere'"},
    };
    for (const Case& c : cases) {
        const std::string script = write("bad.json", c.text);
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

TEST_F(GameRun, AScriptedRunIntoTheGameTracesEverySecondAndDrawsTheMap) {
    const std::string script = write("game.json", "{\"scene\": \"Game\", \"end\": 2, \"events\": []}");
    const fs::path map = folder / "map.png";
    const GameProcess run = runGame("--play --frames 1200 --input " + script + " --trace --map " + map.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Splash    no hero"), std::string::npos) << run.output;
    const bool heroOrNot = run.output.find("Game      no hero") != std::string::npos ||
                           run.output.find("Game      hero at") != std::string::npos;
    EXPECT_TRUE(heroOrNot) << run.output;
    EXPECT_NE(run.output.find("active scene:    Game"), std::string::npos) << run.output;

    std::ifstream in(map, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const auto image = engine::image::decode(bytes, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 680) << "the 340 m district at half a metre a pixel";
    EXPECT_EQ(image->height, 680);
}

}  // namespace
