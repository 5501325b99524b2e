// Bakes the first district's car and sidewalk road maps when the game is built.
//
//   roads_tool [--resources DIR] [--check]
//
// Lays out the road networks of the district of DIR/City/District.json (the
// game's own generator and road-network builder) in a headless engine, bakes
// them and writes DIR/City/RoadMapCars.json and DIR/City/RoadMapPedestrians.json.
// A map is written only when its baked text differs from the file's, and
// then through a temporary file renamed over the old one, so a reader never
// sees half a map and an unchanged bake leaves the file (and its time) alone.
// --check bakes in memory only: exit 0 when both saved maps are current, 1
// when either is missing or stale.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "city/roads/RoadMap.hpp"
#include "content/city/DistrictGenerator.hpp"
#include "content/city/DistrictRoads.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Json.hpp"
#include "engine/io/JsonFields.hpp"
#include "engine/io/Resources.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/World.hpp"

namespace {

int usage(const std::string& error) {
    std::fprintf(stderr, "roads_tool: %s\nUsage: roads_tool [--resources DIR] [--check]\n", error.c_str());
    return 2;
}

std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes `text` to `file` through `file`.tmp and a rename; false on failure
// (the old file is then untouched).
bool writeAtomically(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out || !(out << text) || !out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) std::filesystem::remove(temporary, error);
    return !error;
}

std::string mapText(const std::vector<Game::RoadMapPoint>& points) {
    Game::RoadMap map;
    map.Points = points;
    engine::Json json = engine::toJson(map);
    // "No limit" is the largest float, which reads back as just past the
    // float range once written in shortest form; a point without the member
    // gets the same default without the reader's warning.
    for (std::size_t i = 0; i < points.size(); ++i)
        if (points[i].SpeedLimit == Game::RoadMapPoint::NoSpeedLimit) json["Points"][i].erase("SpeedLimit");
    return engine::prettyJson(json) + "\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path resources = "resources";
    bool check = false;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--resources" && i + 1 < args.size())
            resources = args[++i];
        else if (args[i] == "--check")
            check = true;
        else
            return usage("unknown or incomplete option '" + args[i] + "'");
    }
    if (!std::filesystem::is_directory(resources)) return usage("no resources folder " + resources.string());

    engine::EngineOptions options;
    options.resourcesFolder = resources;
    engine::Engine engine(std::move(options));
    const content::city::DistrictParameters* loaded =
        engine.resources().load<content::city::DistrictParameters>(content::city::DistrictParameters::ResourcePath);
    const content::city::DistrictLayout layout =
        content::city::GenerateDistrict(loaded ? *loaded : content::city::DistrictParameters{});

    engine::Scene& scene = engine.world().createScene("RoadsBake", -1, {});
    engine.world().setActiveScene(&scene);
    content::city::DistrictRoadNetworks networks =
        content::city::BuildDistrictRoadNetworks(scene.createObject("Roads"), layout);
    const content::city::DistrictRoadMaps maps = content::city::BakeDistrictRoadMaps(networks);
    std::printf("roads: %zu car nodes baked to %zu points, %zu sidewalk nodes to %zu points\n", networks.cars.size(),
                maps.cars.size(), networks.sidewalks.size(), maps.sidewalks.size());

    const struct {
        std::string_view path;
        const std::vector<Game::RoadMapPoint>& points;
    } outputs[] = {{content::city::kCarRoadMapPath, maps.cars}, {content::city::kSidewalkRoadMapPath, maps.sidewalks}};
    bool allCurrent = true;
    for (const auto& output : outputs) {
        const std::filesystem::path file = resources / (std::string(output.path) + ".json");
        const std::string text = mapText(output.points);
        const std::optional<std::string> saved = readFile(file);
        const bool current = saved && *saved == text;
        allCurrent = allCurrent && current;
        if (check) {
            std::printf("roads: %s is %s\n", file.string().c_str(), current ? "current" : (saved ? "stale" : "missing"));
            continue;
        }
        if (current) {
            std::printf("roads: %s is current\n", file.string().c_str());
            continue;
        }
        if (!writeAtomically(file, text)) {
            std::fprintf(stderr, "roads_tool: could not write %s\n", file.string().c_str());
            return 1;
        }
        std::printf("roads: wrote %s\n", file.string().c_str());
    }
    return check && !allCurrent ? 1 : 0;
}
