#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/io/JsonFields.hpp"
#include "engine/math/Vec3.hpp"

namespace engine {

// How a navigation mesh is baked: the voxel grid, the agent it is made for
// and the tiles. Every agent walks the mesh of these settings (one agent type).
struct NavMeshBuildSettings {
    // Voxel edge on the ground plane and voxel height, metres. A third of the
    // agent radius would be finer; 0.25 keeps a 1 km city to about 16 million
    // columns, a few seconds of baking.
    float cellSize = 0.25f;
    float cellHeight = 0.1f;
    // The agent the mesh is for: walls are kept agentRadius away, openings
    // lower than agentHeight are closed, steps up to agentMaxClimb are walked
    // over and slopes steeper than agentMaxSlope (degrees) are not walkable.
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    // Tile edge in voxels, [16, 240]: 128 gives 32 m tiles. Tiles bake
    // independently (in parallel) and carving rebuilds only the tiles an
    // obstacle touches.
    int tileSize = 128;
    // Most a polygon edge strays from the voxel contour, in voxels.
    float maxSimplificationError = 1.3f;
    // Walkable layers a tile may stack (bridges, floors); more are dropped.
    int maxLayersPerTile = 8;

    // Calls visit(value) on each value that shapes a bake, in a fixed order:
    // the order of the saved bake's header and of the bake hash.
    template <class Self, class Visit>
    static void visitBakeValues(Self& s, Visit&& visit) {
        visit(s.cellSize);
        visit(s.cellHeight);
        visit(s.agentRadius);
        visit(s.agentHeight);
        visit(s.agentMaxClimb);
        visit(s.agentMaxSlope);
        visit(s.tileSize);
        visit(s.maxSimplificationError);
        visit(s.maxLayersPerTile);
    }

    static constexpr auto fields() {
        using S = NavMeshBuildSettings;
        return std::tuple{ENGINE_FIELD(S, cellSize),        ENGINE_FIELD(S, cellHeight),
                          ENGINE_FIELD(S, agentRadius),     ENGINE_FIELD(S, agentHeight),
                          ENGINE_FIELD(S, agentMaxClimb),   ENGINE_FIELD(S, agentMaxSlope),
                          ENGINE_FIELD(S, tileSize),        ENGINE_FIELD(S, maxSimplificationError),
                          ENGINE_FIELD(S, maxLayersPerTile)};
    }

    // Values out of their domain are warned about and reset to the defaults;
    // false when anything was reset.
    bool validate(std::string_view source = "navigation build settings");
};

// A named area of the mesh and the cost of walking one metre of it.
struct NavMeshAreaSettings {
    std::string name;
    float cost = 1.0f;

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(NavMeshAreaSettings, name), ENGINE_FIELD(NavMeshAreaSettings, cost)};
    }
};

// Everything the navigation module is configured with; read from JSON with
// the field mapper (members named as the fields).
struct NavigationSettings {
    // Area index = position in this list, [0, kMaxAreas). Index 1 is never
    // walkable: geometry marked with it only blocks. Bit i of an area mask
    // selects area i.
    static constexpr int kMaxAreas = 16;
    static constexpr int kWalkableArea = 0;
    static constexpr int kNotWalkableArea = 1;
    static constexpr int kJumpArea = 2;
    std::vector<NavMeshAreaSettings> areas = {
        {"Walkable", 1.0f}, {"Not Walkable", 1.0f}, {"Jump", 2.0f}, {"Water", 1.0f}};

    // Static colliders on these layers are walked on (their faces flat enough
    // become area 0). Default: Walkable (8) and Terrain (9).
    std::uint32_t walkableLayers = (1u << 8) | (1u << 9);
    // Static colliders on these layers block but are never walked on (area 1).
    // Default: Default (0), SimpleStaticObject (10), ComplexStaticObject (11).
    std::uint32_t obstacleLayers = (1u << 0) | (1u << 10) | (1u << 11);

    NavMeshBuildSettings build;

    // Half size of the box searched around a point for the nearest mesh
    // polygon: agents placed, warped or sent to a point, and path ends.
    Vec3 queryExtents{2.0f, 4.0f, 2.0f};
    // Nodes the path search may visit; a longer search ends in a partial path.
    int maxSearchNodes = 32768;
    // Polygons a path may hold; beyond that it is partial.
    int maxPathPolygons = 4096;
    // Carving obstacles a loaded mesh can hold at once.
    int maxObstacles = 1024;

    static constexpr auto fields() {
        using S = NavigationSettings;
        return std::tuple{ENGINE_FIELD(S, areas),           ENGINE_FIELD(S, walkableLayers),
                          ENGINE_FIELD(S, obstacleLayers),  ENGINE_FIELD(S, build),
                          ENGINE_FIELD(S, queryExtents),    ENGINE_FIELD(S, maxSearchNodes),
                          ENGINE_FIELD(S, maxPathPolygons), ENGINE_FIELD(S, maxObstacles)};
    }

    // Index of the named area, -1 when no area has that name.
    int areaFromName(std::string_view name) const;
    // Bits of the named areas; unknown names add nothing (warning).
    std::uint32_t areaMask(std::initializer_list<std::string_view> names) const;
    // Cost of an area; 1 for an index without an entry.
    float areaCost(int area) const;

    // Brings every value into its domain (warnings name what was reset);
    // false when anything was reset.
    bool validate(std::string_view source = "navigation settings");

    // Reads the settings from a JSON object (missing members keep their
    // defaults, bad ones are warned about), then validates them.
    static NavigationSettings fromJson(const Json& json, std::string_view source = "navigation settings");
};

// Every area.
inline constexpr std::uint32_t kAllNavAreas = 0xFFFFFFFFu;

}  // namespace engine
