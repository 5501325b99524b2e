#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Vec3.hpp"
#include "engine/navigation/NavigationSettings.hpp"

namespace engine {

// A baked navigation mesh: the walkable voxel layers of every tile,
// compressed, from which the mesh is built when loaded and its tiles rebuilt
// when obstacles carve. Plain data: it is copied, saved and loaded as it is.
struct NavMeshData {
    // The settings it was baked with; agents and obstacles on it use them.
    NavMeshBuildSettings build;
    // Hash of the geometry and settings it was baked from (see
    // NavMeshSources::hash); a cached bake is current while it matches.
    std::uint64_t sourceHash = 0;
    // World box of the baked geometry; tiles start at boundsMin (x, z).
    Vec3 boundsMin;
    Vec3 boundsMax;
    int tilesX = 0;
    int tilesZ = 0;
    // One entry per walkable layer of a tile, in tile order (z, then x, then
    // layer); each is a tile-cache layer blob with its header.
    std::vector<std::vector<std::uint8_t>> layers;

    bool empty() const { return layers.empty(); }
    // Edge of one tile in metres.
    float tileWorldSize() const { return static_cast<float>(build.tileSize) * build.cellSize; }

    // The binary form: "ENAV", a version, the fields above and a checksum.
    std::vector<std::uint8_t> toBytes() const;
    // Reads the binary form. Anything malformed (wrong magic or version, sizes
    // out of range, a bad checksum, truncation) logs an error naming `source`
    // and gives nullopt.
    static std::optional<NavMeshData> fromBytes(std::span<const std::uint8_t> bytes,
                                                std::string_view source = "navigation mesh");
};

}  // namespace engine
