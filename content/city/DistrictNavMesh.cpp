/*
 * Collects a district's navigation sources, gets a mesh for them by loading or baking, and
 * registers it with the navigation module. The root's colliders must be in place before the call,
 * since the sources are gathered from that tree. The mesh id reaches other code only through the
 * District component, while the origin is also returned.
 */
#include "content/city/DistrictNavMesh.hpp"

#include <chrono>

#include <fmt/format.h>

#include "content/city/District.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/navigation/Navigation.hpp"
#include "engine/scene/GameObject.hpp"

namespace content::city {

engine::NavMeshSources DistrictNavMeshSources(const engine::GameObject& root,
                                              const engine::NavigationSettings& settings) {
    engine::NavMeshSources sources;
    sources.addTree(root, settings);
    return sources;
}

std::optional<engine::NavMeshOrigin> LoadDistrictNavMesh(engine::GameObject& root, const engine::Scene& owner) {
    engine::Navigation* navigation = engine::navigationOrNull();
    if (!navigation) {
        engine::log::error("District: there is no navigation module; the district has no navigation mesh.");
        return std::nullopt;
    }
    engine::Engine& engine = engine::Engine::current();
    // Started before the sources are gathered, so the logged time covers collecting as well as
    // baking.
    const auto start = std::chrono::steady_clock::now();
    const engine::NavMeshSources sources = DistrictNavMeshSources(root, navigation->settings());
    std::optional<engine::CachedNavMesh> found = engine::loadOrBakeNavMesh(
        sources, navigation->settings().build, kDistrictNavMeshPath, &engine.resources(), &engine.files());
    if (!found) {
        engine::log::error("District: the navigation mesh could not be baked.");
        return std::nullopt;
    }
    const engine::NavMeshOrigin origin = found->origin;
    // Only a fresh bake is worth a warning; a mesh from elsewhere is used without a message.
    if (origin == engine::NavMeshOrigin::Baked) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        engine::log::warning(fmt::format(
            "District: the shipped navigation mesh does not match this district; baked it at start-up in {:.2f} s "
            "(building the game bakes it again into resources/{}.bytes).",
            seconds, kDistrictNavMeshPath));
    }
    // This moves the mesh data out of `found`, which must not be used for it afterwards.
    const int id = navigation->addNavMesh(std::move(found->data), &owner);
    // The component is optional: without it the mesh is still registered and the origin returned,
    // but the id is not kept here.
    if (District* district = root.get<District>()) {
        district->NavMeshId = id;
        district->NavMeshOrigin = origin;
    }
    return origin;
}

}  // namespace content::city
