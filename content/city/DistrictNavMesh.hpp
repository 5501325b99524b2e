#pragma once
#include <optional>
#include <string_view>

#include "engine/navigation/NavMeshCache.hpp"
#include "engine/navigation/NavMeshSources.hpp"
#include "engine/navigation/NavigationSettings.hpp"

namespace engine {
class Files;
class GameObject;
class Resources;
class Scene;
}  // namespace engine

namespace content::city {

// The district's navigation mesh is baked when the game is built (the tool
// tools/district bakes it into resources/NavMeshes/District.bytes); the game
// loads that bake while the source hash of the district it built matches,
// and bakes (and caches in the data folder) only when it does not.
inline constexpr std::string_view kDistrictNavMeshPath = "NavMeshes/District";

// The bake input of a district: the colliders under its root only (the
// hero and whatever else the scene holds never change the hash), taken by
// the navigation rules of `settings`.
engine::NavMeshSources DistrictNavMeshSources(const engine::GameObject& root,
                                              const engine::NavigationSettings& settings);

// Loads the district's mesh from the resources (else the cache, else a new
// bake, saved to the cache) into the current engine's navigation module,
// owned by `owner`, and records the mesh id and its origin on the root's
// District component. nullopt, with an error log, when there is no
// navigation module or the bake failed.
std::optional<engine::NavMeshOrigin> LoadDistrictNavMesh(engine::GameObject& root, const engine::Scene& owner);

}  // namespace content::city
