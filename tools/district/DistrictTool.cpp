// Bakes the first district's navigation mesh when the game is built.
//
//   district_tool [--resources DIR] [--stamp FILE] [--check]
//
// Builds the district of DIR/City/District.json (the game's own generator and
// scene builder, with the project settings of DIR/ProjectSettings.json) in a
// headless engine, then writes its navigation mesh to
// DIR/NavMeshes/District.bytes, where the game loads it at start-up while the
// district's source hash matches. The file is written only when its bytes
// change, and atomically (a temporary file beside it, then a rename), so the
// normal and the sanitizer builds can bake into the same source tree at
// once; a bake that is already current is neither baked nor written again.
// --stamp FILE touches FILE after a successful run (the build's record that
// the bake is up to date). --check bakes nothing: exit 0 when the saved bake
// is current, 1 when it is missing or stale. Prints how long generating,
// building and baking took.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "content/city/DistrictBuilder.hpp"
#include "content/city/DistrictGenerator.hpp"
#include "content/city/DistrictNavMesh.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Resources.hpp"
#include "engine/navigation/Navigation.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/World.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int usage(const char* error) {
    std::fprintf(stderr, "district_tool: %s\nUsage: district_tool [--resources DIR] [--stamp FILE] [--check]\n", error);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path resources = "resources";
    std::filesystem::path stamp;
    bool check = false;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--resources" && i + 1 < args.size()) {
            resources = args[++i];
        } else if (args[i] == "--stamp" && i + 1 < args.size()) {
            stamp = args[++i];
        } else if (args[i] == "--check") {
            check = true;
        } else {
            return usage(("unknown or incomplete option '" + args[i] + "'").c_str());
        }
    }
    if (!std::filesystem::is_directory(resources)) return usage(("no resources folder " + resources.string()).c_str());

    engine::EngineOptions options;
    const std::filesystem::path settingsFile = resources / "ProjectSettings.json";
    if (std::filesystem::exists(settingsFile)) options.settings = engine::ProjectSettings::load(settingsFile);
    options.resourcesFolder = resources;
    engine::Engine engine(std::move(options));

    const auto generateStart = Clock::now();
    const content::city::DistrictParameters* loaded =
        engine.resources().load<content::city::DistrictParameters>(content::city::DistrictParameters::ResourcePath);
    const content::city::DistrictLayout layout =
        content::city::GenerateDistrict(loaded ? *loaded : content::city::DistrictParameters{});
    const double generateMs = millisecondsSince(generateStart);

    const auto buildStart = Clock::now();
    engine::Scene& scene = engine.world().createScene("DistrictBake", -1, {});
    engine.world().setActiveScene(&scene);
    engine::GameObject& root = content::city::BuildDistrict(scene, layout);
    const engine::NavigationSettings& navigation = engine::navigation().settings();
    const engine::NavMeshSources sources = content::city::DistrictNavMeshSources(root, navigation);
    engine::NavMeshBuildSettings build = navigation.build;
    build.validate();
    const std::uint64_t hash = sources.hash(build);
    const double buildMs = millisecondsSince(buildStart);

    std::printf("district: %zu buildings, %zu obstacles, %zu ground slabs, %zu triangles to bake\n",
                layout.buildings.size(), layout.obstacles.size(), layout.ground.size(), sources.triangleCount());
    std::printf("district: generated in %.2f ms, built in %.2f ms\n", generateMs, buildMs);

    const std::string path(content::city::kDistrictNavMeshPath);
    std::optional<engine::NavMeshData> saved = engine::loadNavMesh(engine.resources(), path);
    const bool current = saved && saved->sourceHash == hash;
    if (check) {
        std::printf("district: the bake at %s/%s.bytes is %s\n", resources.string().c_str(), path.c_str(),
                    current ? "current" : (saved ? "stale" : "missing"));
        return current ? 0 : 1;
    }

    if (current) {
        std::printf("district: the saved bake is current; nothing to write\n");
    } else {
        const auto bakeStart = Clock::now();
        const std::optional<engine::NavMeshData> data = engine::bakeNavMesh(sources, build);
        if (!data) {
            std::fprintf(stderr, "district_tool: the bake failed\n");
            return 1;
        }
        std::printf("district: baked in %.3f s\n", millisecondsSince(bakeStart) / 1000.0);
        // Files writes a temporary file and renames it over the old one.
        engine::Files out(std::filesystem::absolute(resources), std::filesystem::absolute(resources));
        if (!engine::saveNavMesh(out, path, *data)) {
            std::fprintf(stderr, "district_tool: could not write %s/%s.bytes\n", resources.string().c_str(),
                         path.c_str());
            return 1;
        }
        std::printf("district: wrote %s/%s.bytes\n", resources.string().c_str(), path.c_str());
    }
    if (!stamp.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(stamp.parent_path(), ec);
        std::ofstream touched(stamp, std::ios::trunc);
        touched << hash << "\n";
        if (!touched) {
            std::fprintf(stderr, "district_tool: could not write the stamp %s\n", stamp.string().c_str());
            return 1;
        }
    }
    return 0;
}
