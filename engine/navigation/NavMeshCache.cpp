/*
 * Stores baked navigation meshes and decides whether a bake has to run. loadOrBakeNavMesh compares
 * the hash of the current input with the one kept in each saved mesh, and bakes only when neither
 * store holds a match. Both loaders pass the raw bytes to NavMeshData::fromBytes, so a damaged
 * mesh reaches the caller as nullopt, just like a missing one.
 */
#include "engine/navigation/NavMeshCache.hpp"

#include <string>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Resources.hpp"

namespace engine {

namespace {

// Only the Files side adds the extension: "NavMeshes/Game" becomes "NavMeshes/Game.bytes". The
// Resources overload passes the bare path.
std::string fileOf(std::string_view path) { return std::string(path) + ".bytes"; }

}  // namespace

bool saveNavMesh(Files& files, std::string_view path, const NavMeshData& data) {
    const std::string file = fileOf(path);
    // "NavMeshes/Game.bytes" has its slash at 9, so the folder "NavMeshes" is made first. A path
    // with no slash, or only a leading one, needs no folder.
    const std::size_t slash = file.rfind('/');
    if (slash != std::string::npos && slash > 0 && !files.createDirectories(file.substr(0, slash))) return false;
    const std::vector<std::uint8_t> bytes = data.toBytes();
    return files.writeBytes(file, bytes);
}

std::optional<NavMeshData> loadNavMesh(const Resources& resources, std::string_view path) {
    const auto bytes = resources.loadBytes(path);
    if (!bytes) return std::nullopt;
    return NavMeshData::fromBytes(*bytes, fmt::format("resource '{}'", path));
}

std::optional<NavMeshData> loadNavMesh(const Files& files, std::string_view path) {
    const std::string file = fileOf(path);
    const auto bytes = files.readBytes(file);
    if (!bytes) return std::nullopt;
    return NavMeshData::fromBytes(*bytes, fmt::format("file '{}'", file));
}

std::optional<CachedNavMesh> loadOrBakeNavMesh(const NavMeshSources& sources, const NavMeshBuildSettings& build,
                                               std::string_view path, const Resources* resources, Files* cache,
                                               const NavMeshBakeOptions& options) {
    NavMeshBuildSettings checked = build;
    // Corrects a copy, so that the hash and the bake below work from the same settings.
    checked.validate();
    const std::uint64_t wanted = sources.hash(checked);
    if (resources) {
        if (auto data = loadNavMesh(*resources, path); data && data->sourceHash == wanted)
            return CachedNavMesh{std::move(*data), NavMeshOrigin::Resources};
    }
    if (cache) {
        if (auto data = loadNavMesh(*cache, path); data && data->sourceHash == wanted)
            return CachedNavMesh{std::move(*data), NavMeshOrigin::Cache};
    }
    log::info(fmt::format("Navigation: no current bake at '{}'; baking {} triangles.", path, sources.triangleCount()));
    auto data = bakeNavMesh(sources, checked, options);
    if (!data) return std::nullopt;
    if (cache && !saveNavMesh(*cache, path, *data))
        log::warning(
            fmt::format("Navigation: the bake for '{}' could not be cached; the next start bakes again.", path));
    // Moved only after the save, which still reads the data. A failed save costs a warning, not
    // the mesh.
    return CachedNavMesh{std::move(*data), NavMeshOrigin::Baked};
}

}  // namespace engine
