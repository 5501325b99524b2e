#pragma once
#include <string_view>
#include <vector>

#include "city/roads/RoadMapPoint.hpp"
#include "content/city/DistrictLayout.hpp"

namespace engine {
class GameObject;
}
namespace Game {
class Node;
}

namespace content::city {

// The district's two road networks as authored nodes, and their bake.
//
// Cars: a node at every crossing of two streets' centre lines, linked to the
// next crossing along each street both ways (the outer streets close the
// ring), with as many lanes per direction as half the roadway holds and a
// speed limit when approaching a crossing. Sidewalks: a node at each corner
// of each block's sidewalk ring, on its centre line at the curb's height,
// linked around the ring and across the streets to the facing corners of
// the neighbouring blocks (the crosswalks).
//
// tools/roads bakes both at build time into the road map assets below;
// the game reads only the baked maps.
struct DistrictRoadNames {
    static constexpr std::string_view VehicleNodes = "VehicleNodes";
    static constexpr std::string_view PedestrianNodes = "PedestrianNodes";
};

inline constexpr std::string_view kCarRoadMapPath = "City/RoadMapCars";
inline constexpr std::string_view kSidewalkRoadMapPath = "City/RoadMapPedestrians";

// Car lane width the lane count is worked out with (the traffic's default).
inline constexpr float kCarLaneWidth = 3.0f;
// Sidewalk lanes per direction.
inline constexpr int kSidewalkLanes = 3;
// km/h when approaching a crossing of the car network.
inline constexpr float kCrossingSpeedLimit = 50.0f;

// The crossings of the street centre lines, row by row (x fastest), with
// how many streets meet there (2 at the outer corners, 3 on the outer
// streets, 4 inside).
struct StreetCrossing {
    engine::Vec3 position;
    int streets = 4;
};
std::vector<StreetCrossing> DistrictStreetCrossings(const DistrictLayout& layout);

// The node containers "VehicleNodes" and "PedestrianNodes" under `parent`
// and their nodes, in creation order.
struct DistrictRoadNetworks {
    engine::GameObject* vehicleNodes = nullptr;
    engine::GameObject* pedestrianNodes = nullptr;
    std::vector<Game::Node*> cars;
    std::vector<Game::Node*> sidewalks;
};
DistrictRoadNetworks BuildDistrictRoadNetworks(engine::GameObject& parent, const DistrictLayout& layout);

// The baked lists of both networks (each cleaned first).
struct DistrictRoadMaps {
    std::vector<Game::RoadMapPoint> cars;
    std::vector<Game::RoadMapPoint> sidewalks;
};
DistrictRoadMaps BakeDistrictRoadMaps(DistrictRoadNetworks& networks);

}  // namespace content::city
