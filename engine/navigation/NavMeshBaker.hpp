#pragma once
#include <optional>

#include "engine/navigation/NavMeshData.hpp"
#include "engine/navigation/NavMeshSources.hpp"
#include "engine/navigation/NavigationSettings.hpp"

namespace engine {

struct NavMeshBakeOptions {
    // Worker threads for the tiles; 0 uses the machine's cores (at most 16).
    // The result is the same for any count.
    int threads = 0;
};

// Bakes the sources into a tiled navigation mesh (Recast: voxelise each tile
// with a border, filter ledges, low ceilings and steps, erode by the agent
// radius, mark the volumes, split into walkable layers, compress).
// Settings out of range are reset with warnings first. Sources with nothing
// walkable give an empty mesh (no layers) and a warning; nullopt only when
// the world is too large for the tile size (error log).
std::optional<NavMeshData> bakeNavMesh(const NavMeshSources& sources, NavMeshBuildSettings build,
                                       const NavMeshBakeOptions& options = {});

}  // namespace engine
