#pragma once
#include <string_view>

#include "content/city/DistrictLayout.hpp"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content::city {

// The physics layers of the district, by their names in the project
// settings. The hero's sensors and abilities aim at them:
//  - Ground: every street, sidewalk, yard, plaza and park slab; the building
//    guard puts the hero back on this layer (number 8) and the navigation
//    bake walks it;
//  - Building: the solid parts of buildings; the climbing sensors' hook mask,
//    the rope's wall mask and the flight's static-object checks name it;
//  - Obstacle: the low and medium blocks the obstacle climb goes over;
//  - Water: the pool's trigger volume, whose object's pivot is the surface;
//  - Guard: the building guards' triggers, a layer that rays skip by default,
//    so no sensor's ray stops on them.
struct DistrictLayers {
    static constexpr std::string_view Ground = "Walkable";
    static constexpr std::string_view Building = "ComplexStaticObject";
    static constexpr std::string_view Obstacle = "SimpleStaticObject";
    static constexpr std::string_view Water = "Water";
    static constexpr std::string_view Guard = "Ignore Raycast";
};

// Names of the objects under the district's root "District".
struct DistrictNames {
    static constexpr std::string_view Root = "District";
    static constexpr std::string_view PlayerSpawn = "Points/PlayerSpawn";  // a path under the root
    static constexpr std::string_view Targets = "Points/Targets";          // "Target 0", "Target 1" ...
    static constexpr std::string_view RopeAnchors = "Points/RopeAnchors";  // "RopeAnchor 0" ...
    static constexpr std::string_view Pool = "Water/Pool";
};

// Builds the layout into the scene under one root object "District", which
// carries the District component with the layout: static box colliders for
// the ground, buildings and obstacles, a building guard (a trigger with
// DontGoTrowBuilding) inside every building part, the pool's water trigger
// (marked as the navigation area "Water" for bakes), and empty marker
// objects for the spawn point (turned to its facing), the targets and the
// rope anchors (facing out of their walls). Returns the root.
//
// A layer name the project settings do not define is logged as an error and
// its objects stay on the default layer.
engine::GameObject& BuildDistrict(engine::Scene& scene, const DistrictLayout& layout);

// The game scene's district: the parameters of the resource "City/District"
// (their defaults when it is missing), generated, built, and its navigation
// mesh loaded from the shipped bake (see DistrictNavMesh.hpp). Returns the root.
engine::GameObject& BuildGameDistrict(engine::Scene& scene);

}  // namespace content::city
