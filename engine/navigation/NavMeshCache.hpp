#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/navigation/NavMeshBaker.hpp"
#include "engine/navigation/NavMeshData.hpp"
#include "engine/navigation/NavMeshSources.hpp"

namespace engine {

class Files;
class Resources;

// Saved meshes are the binary form of NavMeshData in "<path>.bytes"; `path`
// is "/"-separated without the extension ("NavMeshes/Game").

// Writes the mesh under the files' persistent folder, making the folders on
// the way. True when stored (failures are logged by Files). A bake tool
// writes into resources/ with a Files whose persistent folder is resources/.
bool saveNavMesh(Files& files, std::string_view path, const NavMeshData& data);
// The mesh saved at `path`; nullopt when there is none (not logged) or it is
// damaged (logged).
std::optional<NavMeshData> loadNavMesh(const Resources& resources, std::string_view path);
std::optional<NavMeshData> loadNavMesh(const Files& files, std::string_view path);

// Where loadOrBakeNavMesh found its mesh.
enum class NavMeshOrigin : std::uint8_t {
    Resources,  // the shipped bake was current
    Cache,      // the bake cached in the persistent folder was current
    Baked,      // none was current (missing, damaged, or baked from other input): baked now
};

struct CachedNavMesh {
    NavMeshData data;
    NavMeshOrigin origin = NavMeshOrigin::Baked;
};

// A mesh for `sources`: the one saved at `path` in the resources, else in
// the cache folder, when its source hash equals sources.hash(build) (the
// geometry and the settings are unchanged); otherwise a new bake, which is
// then saved to the cache (when given). Either store may be null. nullopt
// only when the bake fails (logged).
std::optional<CachedNavMesh> loadOrBakeNavMesh(const NavMeshSources& sources, const NavMeshBuildSettings& build,
                                               std::string_view path, const Resources* resources, Files* cache,
                                               const NavMeshBakeOptions& options = {});

}  // namespace engine
