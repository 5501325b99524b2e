#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/navigation/NavigationSettings.hpp"

namespace engine {

class Collider;
class GameObject;
class Scene;

// One item of bake input, in world space.
struct NavMeshBuildSource {
    enum class Kind : std::uint8_t {
        // Solid triangles: faces flat enough for the agent become `area`,
        // the rest block (area 1, "Not Walkable", makes every face block).
        Surface,
        // Marks the walkable surface inside the triangles' volume (from
        // agentMaxClimb below its bottom to its top, within the convex hull of
        // its footprint) as `area`; it is not solid itself.
        Volume,
    };
    Kind kind = Kind::Surface;
    int area = NavigationSettings::kWalkableArea;
    std::vector<Vec3> vertices;
    // Three per triangle, each in [0, vertices.size()); a face's normal is
    // cross(b - a, c - a).
    std::vector<std::uint32_t> indices;
    Vec3 boundsMin;
    Vec3 boundsMax;

    std::size_t triangleCount() const { return indices.size() / 3; }
};

// The geometry a navigation mesh is baked from.
class NavMeshSources {
public:
    std::vector<NavMeshBuildSource> sources;

    // The static colliders of the scene that the settings take, in scene
    // order (roots in order, pre-order):
    //  - a collider counts when it is enabled, its object and every parent
    //    are active themselves (so a scene still being built bakes), it is not
    //    under a rigid body (kinematic ones included: they move), and is not
    //    a trigger, unless a modifier takes it;
    //  - the nearest enabled NavMeshModifier at or above its object (one
    //    above only when it affects children) can leave it out, give it an
    //    area, or make it a volume (triggers with a modifier always are);
    //  - without an area from a modifier, colliders on the walkable layers are
    //    Surface area 0, on the obstacle layers Surface area 1; colliders on
    //    other layers are left out.
    // Boxes, spheres, capsules and meshes are turned into triangles.
    static NavMeshSources fromScene(const Scene& scene, const NavigationSettings& settings);
    // The same for the tree under one object.
    void addTree(const GameObject& root, const NavigationSettings& settings);
    // One collider as the rules above take it; false when they leave it out.
    bool addCollider(const Collider& collider, const NavigationSettings& settings);

    // A box given by its centre, half extents and rotation.
    void addBox(Vec3 center, Vec3 halfExtents, Quat rotation, int area,
                NavMeshBuildSource::Kind kind = NavMeshBuildSource::Kind::Surface);
    // World-space triangles.
    void addTriangles(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices, int area,
                      NavMeshBuildSource::Kind kind = NavMeshBuildSource::Kind::Surface);

    std::size_t triangleCount() const;
    bool empty() const { return sources.empty(); }
    // World box around every source; zero when empty.
    void bounds(Vec3& min, Vec3& max) const;

    // Fingerprint of the sources (kinds, areas, every coordinate's bits, in
    // order) and the build settings: a bake is current while it matches.
    std::uint64_t hash(const NavMeshBuildSettings& build) const;
};

}  // namespace engine
