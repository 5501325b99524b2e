#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/host/EngineModule.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/navigation/NavMeshBaker.hpp"
#include "engine/navigation/NavMeshData.hpp"
#include "engine/navigation/NavMeshSources.hpp"
#include "engine/navigation/NavMeshTypes.hpp"
#include "engine/navigation/NavigationSettings.hpp"

namespace engine {

class Engine;
class NavMeshAgent;
class NavMeshObstacle;
class Scene;
namespace detail {
struct NavigationImpl;
class NavMeshInstance;
}  // namespace detail

// The navigation module: the loaded navigation meshes, the queries on them,
// the carving obstacles and the agents.
//
// Meshes are baked from a scene's static colliders (bake, or loadOrBake with
// a saved bake that is rebuilt when its input changed) and loaded with
// addNavMesh; a mesh given an owner scene is unloaded with that scene. Each
// loaded mesh stands alone: a path never leads from one to another. Queries
// use the mesh nearest to their start point.
//
// In the update phase, after routines and tweens, moved obstacles carve
// again and every enabled agent takes its step (see NavMeshAgent). Adding or
// removing an obstacle carves at once: paths asked for afterwards see it,
// and agents re-plan their paths in their next step.
//
// Agents do not avoid each other.
class Navigation final : public EngineModule {
public:
    explicit Navigation(NavigationSettings settings = {});
    ~Navigation() override;
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    const NavigationSettings& settings() const { return settings_; }

    // --- areas ----------------------------------------------------------------
    // Index of the named area ("Walkable" 0, "Not Walkable" 1, "Jump" 2,
    // "Water" 3 by default), -1 when there is none.
    int areaFromName(std::string_view name) const { return settings_.areaFromName(name); }
    // Bits of the named areas; unknown names add nothing (warning).
    std::uint32_t areaMask(std::initializer_list<std::string_view> names) const { return settings_.areaMask(names); }
    float areaCost(int area) const { return settings_.areaCost(area); }
    // Costs below 1 or not finite are refused (warning); applies to the next path.
    void setAreaCost(int area, float cost);

    // --- baking -----------------------------------------------------------------
    // Bakes the scene's static colliders (NavMeshSources::fromScene) with the
    // module's settings; see bakeNavMesh.
    std::optional<NavMeshData> bake(const Scene& scene, const NavMeshBakeOptions& options = {}) const;
    // Loads the bake saved at `path` (resources, then the persistent cache)
    // when it was made from the scene's current colliders and settings,
    // else bakes and caches it; then adds it, owned by the scene. Returns
    // the mesh id, 0 on failure.
    int loadOrBake(const Scene& scene, std::string_view path, const NavMeshBakeOptions& options = {});

    // --- meshes -----------------------------------------------------------------
    // Loads a baked mesh (builds its tiles); returns its id (> 0), or 0 when
    // the data is unusable (error log). With an owner, the mesh is unloaded
    // when that scene is. Agents not on a mesh try to get onto the new one.
    int addNavMesh(NavMeshData data, const Scene* owner = nullptr);
    int addNavMesh(std::shared_ptr<const NavMeshData> data, const Scene* owner = nullptr);
    // False when no mesh has that id. Agents on it stop (warning).
    bool removeNavMesh(int id);
    void removeAllNavMeshes();
    std::size_t navMeshCount() const;
    // The ids of the loaded meshes in loading order.
    std::vector<int> navMeshIds() const;

    // --- queries (no mesh: nothing found) --------------------------------------
    // The nearest point of the mesh within maxDistance of `point` on an area
    // of the mask; nullopt when there is none (a non-finite point logs an error).
    std::optional<NavMeshHit> samplePosition(Vec3 point, float maxDistance,
                                             std::uint32_t areaMask = kAllNavAreas) const;
    // A path over areas of the mask, written into `path` (its storage reused)
    // and its status returned. The ends are first moved to the mesh (within
    // settings().queryExtents); an end off the mesh or not finite gives
    // Invalid; a destination that cannot be reached gives Partial, ending at
    // the reachable point nearest to it.
    NavMeshPathStatus calculatePath(Vec3 from, Vec3 to, std::uint32_t areaMask, NavMeshPath& path) const;
    NavMeshPath calculatePath(Vec3 from, Vec3 to, std::uint32_t areaMask = kAllNavAreas) const;
    // Walks the straight line from `from` towards `to` over the mesh: the
    // point where an edge of the mesh (or an area outside the mask) stops it,
    // or nullopt when it reaches `to`. A start off the mesh is a hit there
    // (distance 0, area -1).
    std::optional<NavMeshHit> raycast(Vec3 from, Vec3 to, std::uint32_t areaMask = kAllNavAreas) const;

    // --- frame ------------------------------------------------------------------
    void onLateSimulation(Engine& engine) override;

    // --- membership, kept by the components themselves ---------------------------
    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);
    void addObstacle(NavMeshObstacle& obstacle);
    void removeObstacle(NavMeshObstacle& obstacle);
    // Re-carves an obstacle whose shape or flags changed.
    void refreshObstacle(NavMeshObstacle& obstacle);
    std::size_t agentCount() const;

    // The internals, for the navigation components.
    detail::NavigationImpl& impl() const { return *impl_; }

private:
    NavigationSettings settings_;
    std::unique_ptr<detail::NavigationImpl> impl_;
};

// The current engine's navigation module, or nullptr.
Navigation* navigationOrNull();
// The same; throws Error("Navigation is not initialized") when there is none.
Navigation& navigation();

}  // namespace engine
