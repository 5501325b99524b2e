#pragma once
#include <cstdint>
#include <vector>

#include "content/city/DistrictParameters.hpp"
#include "engine/math/Vec3.hpp"

namespace content::city {

// An axis-aligned box in world space (the district is built of them).
struct Box {
    engine::Vec3 min;
    engine::Vec3 max;

    engine::Vec3 center() const { return (min + max) * 0.5f; }
    engine::Vec3 size() const { return max - min; }
    // Whether the boxes' ground plans (x, z) overlap by more than `slack` metres.
    bool overlapsPlan(const Box& o, float slack = 1e-3f) const {
        return min.x < o.max.x - slack && o.min.x < max.x - slack && min.z < o.max.z - slack && o.min.z < max.z - slack;
    }
    // Whether the point's ground plan lies inside the box's (edges included).
    bool containsPlan(engine::Vec3 p) const { return p.x >= min.x && p.x <= max.x && p.z >= min.z && p.z <= max.z; }
};

// A rectangle of the ground plan (x, z).
struct Plan {
    float minX = 0.0f, minZ = 0.0f, maxX = 0.0f, maxZ = 0.0f;

    float width() const { return maxX - minX; }  // along x
    float depth() const { return maxZ - minZ; }  // along z
    float centerX() const { return (minX + maxX) * 0.5f; }
    float centerZ() const { return (minZ + maxZ) * 0.5f; }
    // Shrunk by `d` on every side.
    Plan inset(float d) const { return {minX + d, minZ + d, maxX - d, maxZ - d}; }
    // The box over this plan from y0 to y1.
    Box box(float y0, float y1) const { return {{minX, y0, minZ}, {maxX, y1, maxZ}}; }
};

// What a slab of ground is; the map colours them by kind.
enum class GroundKind : std::uint8_t {
    Roadway,   // the streets' driving surface, top at y 0
    Margin,    // open ground outside the outer streets, top at y 0
    Sidewalk,  // the ring of each block, top at the curb height
    Yard,      // open ground around a building
    Plaza,     // an open parcel
    Park,      // the ground around the pool
    PoolFloor,
};

struct GroundPiece {
    GroundKind kind = GroundKind::Roadway;
    Box box;
};

// A street's centre line, from one end of the district to the other; the
// later road graph starts from these.
struct Street {
    engine::Vec3 from;
    engine::Vec3 to;
    float width = 0.0f;  // roadway only
    bool alongX = true;
};

// What a block's parcel holds.
enum class ParcelKind : std::uint8_t { Building, Plaza, Park };

struct Parcel {
    ParcelKind kind = ParcelKind::Building;
    Plan plan;
    int column = 0;     // within the block, along x
    int row = 0;        // along z
    int building = -1;  // index into DistrictLayout::buildings for a Building parcel
};

struct Block {
    int column = 0;  // along x, [0, blocksX)
    int row = 0;     // along z, [0, blocksZ)
    Plan plan;       // sidewalks included
    Plan lot;        // inside the sidewalks
    int parcelsPerSide = 1;
    std::vector<Parcel> parcels;  // row by row, x fastest
};

// A building: one box, or a podium with a tower set back on it. Every part is
// a solid collider on the building layer with the building guard inside it.
// No ground lies under a building; its foundation, a slab on the building
// layer below the parts, is what a downward ray from inside the building
// meets first (the building guard's search walks on from there instead of
// finding nothing, or the ground inside the walls).
struct Building {
    int block = 0;  // index into DistrictLayout::blocks
    Plan footprint;
    int storeys = 1;
    float roofHeight = 0.0f;  // y of the highest roof
    std::vector<Box> parts;   // podium first; from the ground slabs' bottom up to each roof
    Box foundation;
    int podiumStoreys = 0;  // 0 for a building of one part
};

enum class ObstacleKind : std::uint8_t { Low, Medium };

struct ObstaclePiece {
    ObstacleKind kind = ObstacleKind::Low;
    Box box;
    float height = 0.0f;  // above the ground it stands on
};

// The pool: a basin cut into the park's ground and a water volume over its
// floor up to the surface.
struct WaterPool {
    Plan basin;
    float floorHeight = 0.0f;    // y of the basin's floor
    float surfaceHeight = 0.0f;  // y of the water's surface
    float rimHeight = 0.0f;      // y of the park's ground around it
};

// A point where something stands, with the way it faces (degrees about y,
// 0 = +z, 90 = +x).
struct Spot {
    engine::Vec3 position;
    float yaw = 0.0f;
};

// Where a test target stands: on the ground of a plaza or the pool's park,
// or on a rooftop.
struct TargetSpot {
    engine::Vec3 position;
    int building = -1;  // the building whose roof it stands on, -1 on the ground
};

// A wall point near the top of a building's face, where a rope shot pulls
// the hero to cling below the edge; `normal` points out of the wall.
struct RopeAnchor {
    engine::Vec3 point;
    engine::Vec3 normal;
    int building = 0;
};

// Everything the generator made, in one place: the scene builder, the
// navigation bake, the map tool and the later city systems (road graph,
// spawn and service points) read the district from here.
struct DistrictLayout {
    DistrictParameters parameters;  // as generated from, after clamping
    Plan bounds;                    // the whole district, margins included
    std::vector<GroundPiece> ground;
    std::vector<Street> streets;
    std::vector<Block> blocks;  // row by row, x fastest
    std::vector<Building> buildings;
    std::vector<ObstaclePiece> obstacles;
    WaterPool pool;
    int poolBlock = 0;
    Spot spawn;  // the player's spawn point, on the spawn plaza's ground
    int spawnBlock = 0;
    std::vector<TargetSpot> targets;
    int climbBuilding = -1;  // the low building beside the spawn plaza, with a rooftop target
    int tallestBuilding = -1;
    std::vector<RopeAnchor> ropeAnchors;
};

}  // namespace content::city
