#pragma once
#include <string_view>

#include "content/city/DistrictLayout.hpp"

namespace engine {
class GameObject;
}

namespace content::city {

// What the district gives the traffic besides its road maps:
// - a traffic light pair at every crossing of three or more streets: one
//   light for the traffic along z, one (turned a quarter) for the traffic
//   along x, placed by the TrafficLightsGenerator on the placeholders
//   "TrafficLightWorkpiece" under "District/TrafficLightPlaces", so the two
//   lights of a crossing have opposite RedFirst and show opposite colours.
//   Each light's red switches on boxes on the "TrafficPseudoObstacles" layer
//   across its approaching lanes, short of where the lanes end;
// - the pedestrian weight objects under "District/Points/PedestrianWeights",
//   one in each quarter of the district, mixing the male and female
//   pedestrians in different shares.
struct DistrictTrafficNames {
    static constexpr std::string_view Workpiece = "TrafficLightWorkpiece";
    static constexpr std::string_view Places = "TrafficLightPlaces";
    static constexpr std::string_view Weights = "Points/PedestrianWeights";
};

// Seconds each colour of the district's lights is lit for in a full cycle.
inline constexpr float kRedTime = 20.0f;
inline constexpr float kYellowTime = 3.0f;
inline constexpr float kGreenTime = 20.0f;

// Places the lights on the district under `root`; returns how many light
// sets were placed.
int PlaceDistrictTrafficLights(engine::GameObject& root, const DistrictLayout& layout);
// Places the pedestrian weight objects under `root` (this builds the
// pedestrian templates they name). The game scene gets them with the
// traffic that spawns pedestrians from them.
void PlaceDistrictPedestrianWeights(engine::GameObject& root, const DistrictLayout& layout);

}  // namespace content::city
