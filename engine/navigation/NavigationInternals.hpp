#pragma once
// The navigation module's inside: loaded meshes as Detour objects. Only the
// navigation sources include this; the Detour types stay declared, never
// defined, here.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/navigation/NavMeshData.hpp"
#include "engine/navigation/NavMeshTypes.hpp"
#include "engine/navigation/NavigationSettings.hpp"
#include "engine/render/ComponentList.hpp"

class dtNavMesh;
class dtNavMeshQuery;
class dtTileCache;
class dtQueryFilter;
struct dtTileCacheCompressor;

namespace engine {
class Navigation;
class NavMeshAgent;
class NavMeshObstacle;
class Scene;
}  // namespace engine

namespace engine::detail {

// Recast area id of an engine area: 0 (Recast's null area) for "Not
// Walkable", else area + 1; and back (-1 for the null area).
inline unsigned char recastArea(int area) {
    return area == NavigationSettings::kNotWalkableArea ? 0 : static_cast<unsigned char>(area + 1);
}
inline int engineArea(unsigned char recast) { return recast == 0 ? NavigationSettings::kNotWalkableArea : recast - 1; }
// Polygon flags carry the area's mask bit, which query filters test.
inline std::uint16_t polyFlagsOfArea(unsigned char recast) {
    const int area = engineArea(recast);
    return area >= 0 && area < NavigationSettings::kMaxAreas ? static_cast<std::uint16_t>(1u << area) : 0;
}

// Run-length coding of tile-cache layers (heights, areas and connections are
// long runs of equal bytes). Decoding never writes past the output.
std::size_t rleMaxEncodedSize(std::size_t size);
std::size_t rleEncode(std::span<const std::uint8_t> in, std::span<std::uint8_t> out);
// The decoded size, or nullopt for malformed input or too small an output.
std::optional<std::size_t> rleDecode(std::span<const std::uint8_t> in, std::span<std::uint8_t> out);
// The compressor the tile cache uses for layers (stateless, shared).
dtTileCacheCompressor& layerCompressor();

// Query filter for an area mask with the settings' area costs.
void fillFilter(dtQueryFilter& filter, std::uint32_t areaMask, const NavigationSettings& settings);

// A loaded mesh: the tile cache that holds the baked layers and carves
// obstacles, the Detour mesh built from it, and a query object.
class NavMeshInstance {
public:
    ~NavMeshInstance();
    NavMeshInstance(const NavMeshInstance&) = delete;
    NavMeshInstance& operator=(const NavMeshInstance&) = delete;

    // Builds every tile; nullptr with `error` set when the data cannot be used.
    static std::unique_ptr<NavMeshInstance> create(std::shared_ptr<const NavMeshData> data,
                                                   const NavigationSettings& settings, int id, std::string& error);

    int id() const { return id_; }
    const NavMeshData& data() const { return *data_; }
    dtNavMesh& mesh() const { return *mesh_; }
    dtNavMeshQuery& query() const { return *query_; }
    // Bumped whenever tiles are rebuilt (carving), so paths made before can be told apart.
    std::uint32_t version() const { return version_; }
    std::uint64_t key() const { return (std::uint64_t(static_cast<std::uint32_t>(id_)) << 32) | version_; }
    bool overlaps(Vec3 min, Vec3 max) const;

    // The owner scene, when the mesh goes with one.
    bool hasOwner = false;
    Ref<Scene> owner;

    // Carves a box (centre, half extents, turned `yaw` radians about y);
    // the tiles are rebuilt before it returns. nullopt when the obstacle store is full (logged).
    std::optional<std::uint32_t> addBoxObstacle(Vec3 center, Vec3 halfExtents, float yawRadians);
    void removeObstacle(std::uint32_t ref);

    // Scratch buffers for queries on this mesh (main thread only).
    std::vector<std::uint32_t> polys;
    std::vector<float> straight;
    std::vector<unsigned char> straightFlags;
    std::vector<std::uint32_t> straightRefs;

private:
    struct Parts;
    NavMeshInstance() = default;
    // Runs the tile cache until every pending change is built.
    void flush();

    int id_ = 0;
    std::uint32_t version_ = 0;
    std::shared_ptr<const NavMeshData> data_;
    std::unique_ptr<Parts> parts_;
    dtNavMesh* mesh_ = nullptr;
    dtTileCache* cache_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
};

// The nearest polygon to a point.
struct NearestPoly {
    NavMeshInstance* mesh = nullptr;  // null when none was found
    std::uint32_t ref = 0;
    Vec3 point;             // the nearest point on it
    float distance = 0.0f;  // from the query point
};

// A box cut out of the loaded meshes.
struct ObstacleRecord {
    Ref<NavMeshObstacle> obstacle;
    struct Cut {
        int mesh = 0;
        std::uint32_t ref = 0;
    };
    std::vector<Cut> cuts;
    // The world box: centre, half extents (unexpanded), yaw in radians and
    // its world bounds, as last carved or last seen.
    Vec3 center, halfExtents;
    float yaw = 0.0f;
    Vec3 seenCenter, seenHalfExtents;
    float seenYaw = 0.0f;
    float stillTime = 0.0f;
    bool carved = false;
};

struct NavigationImpl {
    explicit NavigationImpl(Navigation& owner) : owner(owner) {}

    Navigation& owner;
    std::vector<std::unique_ptr<NavMeshInstance>> meshes;
    int nextId = 1;
    ComponentList<NavMeshAgent> agents;
    std::vector<ObstacleRecord> obstacles;

    // Unloads the meshes whose owner scene is gone or no longer loaded.
    void pruneMeshes();
    NavMeshInstance* mesh(int id) const;
    // Over every mesh, or only `only`; within `extents` of the point.
    NearestPoly nearest(Vec3 point, Vec3 extents, const dtQueryFilter& filter, NavMeshInstance* only = nullptr) const;
    // A path on one mesh from a polygon and point to `end`, into `out`.
    NavMeshPathStatus findPath(NavMeshInstance& mesh, std::uint32_t startRef, Vec3 start, Vec3 end,
                               const dtQueryFilter& filter, NavMeshPath& out) const;
    // The area of a polygon, -1 when the reference is stale.
    int areaOf(NavMeshInstance& mesh, std::uint32_t ref) const;

    // Carving.
    void carve(ObstacleRecord& record);
    void uncarve(ObstacleRecord& record);
    void updateObstacles(float dt);
    ObstacleRecord* record(const NavMeshObstacle& obstacle);
};

}  // namespace engine::detail
