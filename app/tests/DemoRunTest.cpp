// The shipped demos, played by the game executable as `tools/run.sh` plays
// them: splash, menu, the play button, then the demo script through the
// on-screen controls, with the trace and the run's summary.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/city/DistrictGenerator.hpp"
#include "content/city/DistrictLayout.hpp"
#include "content/city/DistrictParameters.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Resources.hpp"

namespace {

namespace fs = std::filesystem;

struct DemoOutput {
    int exitCode = -1;
    std::string output;
};

// One run of `script` with the trace.
DemoOutput playDemo(const std::string& script) {
    DemoOutput r;
    const fs::path data = fs::temp_directory_path() / ("demo-run-data-" + std::to_string(::getpid()));
    const std::string command = std::string(GAME_EXECUTABLE) + " --data " + data.string() +
                                " --play --frames 20000 --input " + script + " --trace 2>&1";
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) r.output += buffer;
        const int status = pclose(pipe);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::remove_all(data);
    return r;
}

// One run of each demo for every test here: they take a while.
const DemoOutput& demoRun() {
    static const DemoOutput run = playDemo("resources/Demo/HeroDemo.json");
    return run;
}
const DemoOutput& flightRun() {
    static const DemoOutput run = playDemo("resources/Demo/FlightDemo.json");
    return run;
}

// The text after `label` on its line, "" when there is no such line.
std::string lineAfter(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    if (at == std::string::npos) return "";
    const std::size_t from = at + label.size();
    return text.substr(from, text.find('\n', from) - from);
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The district as the game generates it.
content::city::DistrictLayout shippedDistrict() {
    engine::EngineOptions options;
    options.settings = engine::ProjectSettings::load("resources/ProjectSettings.json");
    engine::Engine host(std::move(options));
    const auto* parameters =
        host.resources().load<content::city::DistrictParameters>(content::city::DistrictParameters::ResourcePath);
    if (!parameters) throw std::runtime_error("resources/City/District.json does not load");
    return content::city::GenerateDistrict(*parameters);
}

// A trace line of the game scene: where the hero is and what he does.
struct TracePoint {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    std::string state;
};

std::vector<TracePoint> gameTrace(const std::string& output) {
    std::vector<TracePoint> points;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        const std::size_t at = line.find(" Game ");
        const std::size_t hero = line.find("hero at (");
        if (line.rfind("trace ", 0) != 0 || at == std::string::npos || hero == std::string::npos) continue;
        TracePoint p;
        char state[32] = {};
        if (std::sscanf(line.c_str() + hero, "hero at (%f, %f, %f) facing %*f %31s", &p.x, &p.y, &p.z, state) == 4) {
            p.state = state;
            points.push_back(p);
        }
    }
    return points;
}

TEST(DemoRun, TheDemoPlaysThroughToTheSummary) {
    const DemoOutput& run = demoRun();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("  Splash\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("  Menu\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("active scene:    Game"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("game: "), std::string::npos) << "no complaint of the game:\n" << run.output;
    EXPECT_GT(gameTrace(run.output).size(), 10u) << "the trace follows the hero every second";
}

TEST(DemoRun, TheHeroEntersEveryStateTheDemoAimsFor) {
    const DemoOutput& run = demoRun();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> entered = words(lineAfter(run.output, "states entered:"));
    for (const char* aim : {"Stand", "Walk", "Run", "Jump", "Climb", "Aim", "Rope", "Fly"}) {
        EXPECT_NE(std::find(entered.begin(), entered.end(), aim), entered.end())
            << "the demo makes the hero " << aim << ":\n"
            << run.output;
    }
    float travelled = 0.0f;
    ASSERT_EQ(std::sscanf(lineAfter(run.output, "hero travelled:").c_str(), "%f", &travelled), 1) << run.output;
    EXPECT_GT(travelled, 20.0f) << "a walk, a run of some ten metres to the wall and a jump";
    EXPECT_EQ(std::find(entered.begin(), entered.end(), "Dead"), entered.end()) << run.output;
}

// On the roof he climbs to, the demo shoots the pistol the hero starts with at
// the rooftop target, then walks up to it and kicks it.
TEST(DemoRun, TheHeroShootsATargetAndKicksOne) {
    const DemoOutput& run = demoRun();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    int blows = 0, shots = 0;
    ASSERT_EQ(std::sscanf(lineAfter(run.output, "blows, shots:").c_str(), "%d, %d", &blows, &shots), 2) << run.output;
    EXPECT_GE(shots, 1) << "a pistol shot hits\n" << run.output;
    EXPECT_GE(blows, 1) << "the kick hits\n" << run.output;
}

// The demo jumps at the north face of the low building by the spawn plaza and
// holds the stick up: the hero clings, climbs and tops out, wall climbing
// being in the new game's kit.
TEST(DemoRun, TheHeroClimbsAndStandsOnTheRoofOfTheBuilding) {
    const DemoOutput& run = demoRun();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const content::city::DistrictLayout district = shippedDistrict();
    ASSERT_GE(district.climbBuilding, 0);
    const content::city::Building& building = district.buildings[static_cast<std::size_t>(district.climbBuilding)];
    const content::city::Plan roof = building.footprint;
    const std::vector<std::string> entered = words(lineAfter(run.output, "states entered:"));
    EXPECT_NE(std::find(entered.begin(), entered.end(), "Climb"), entered.end()) << run.output;
    bool onRoof = false;
    for (const TracePoint& p : gameTrace(run.output)) {
        const bool above = p.x > roof.minX && p.x < roof.maxX && p.z > roof.minZ && p.z < roof.maxZ;
        const bool standing = p.state == "Stand" || p.state == "Walk" || p.state == "Run";
        if (above && standing && std::abs(p.y - building.roofHeight) < 0.5f) onRoof = true;
    }
    EXPECT_TRUE(onRoof) << "the roof is at " << building.roofHeight << " m over [" << roof.minX << ", " << roof.maxX
                        << "] x [" << roof.minZ << ", " << roof.maxZ << "]\n"
                        << run.output;
    float highest = 0.0f;
    ASSERT_EQ(std::sscanf(lineAfter(run.output, "highest point:").c_str(), "%f", &highest), 1) << run.output;
    EXPECT_GE(highest, building.roofHeight - 0.5f);
}

// The flight demo takes off by the spawn, looks up and flies at the face of
// the tall building south-west of it: the face turns the climb into a slide
// up the wall and over the edge, where he lands on the roof. From there he
// takes off again, flies north across the block to the street and along it.
TEST(DemoRun, TheHeroFliesUpToARoofLandsAndFliesAlongAStreet) {
    const DemoOutput& run = flightRun();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("game: "), std::string::npos) << "no complaint of the game:\n" << run.output;
    const content::city::DistrictLayout district = shippedDistrict();
    const std::vector<TracePoint> trace = gameTrace(run.output);

    const content::city::Building* landedOn = nullptr;
    for (const TracePoint& p : trace)
        for (const content::city::Building& b : district.buildings) {
            const content::city::Plan& roof = b.footprint;
            const bool above = p.x > roof.minX && p.x < roof.maxX && p.z > roof.minZ && p.z < roof.maxZ;
            if (above && p.state == "Stand" && b.roofHeight > 10.0f && std::abs(p.y - b.roofHeight) < 0.5f)
                landedOn = &b;
        }
    EXPECT_NE(landedOn, nullptr) << "he stands on a roof more than 10 m up:\n" << run.output;

    // Along a street: flying over one street's roadway for 30 m or more.
    float longest = 0.0f;
    for (const content::city::Street& street : district.streets) {
        const bool alongX = street.from.z == street.to.z;
        float from = 0.0f, to = 0.0f;
        bool on = false;
        for (const TracePoint& p : trace) {
            const float across = alongX ? p.z - street.from.z : p.x - street.from.x;
            const float along = alongX ? p.x : p.z;
            if (p.state == "Fly" && std::abs(across) < street.width * 0.5f && p.y > 5.0f) {
                if (!on) from = along;
                to = along;
                on = true;
                longest = std::max(longest, std::abs(to - from));
            } else {
                on = false;
            }
        }
    }
    EXPECT_GE(longest, 30.0f) << "he flies along a street, clear of the traffic:\n" << run.output;
    EXPECT_NE(run.output.find("hero health:     100.0 / 100.0"), std::string::npos)
        << "no crash into a wall on the way:\n"
        << run.output;
}

}  // namespace
