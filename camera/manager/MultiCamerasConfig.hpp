#pragma once
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/io/JsonFields.hpp"
#include "engine/io/SettingsAsset.hpp"

namespace Game {

// A stacked-camera configuration (a settings asset): how many cameras of the
// game camera's stack draw, and which share of the far distance each covers.
class MultiCamerasConfig : public engine::SettingsAsset {
public:
    // Cameras of the stack that are active, from the main camera on.
    int CamerasNumber = 1;
    // Camera i's share of the far clip distance, for i from 0.
    std::vector<float> camerasFarClipPlans;

    // The share of camera `number` (counted from 1); 0 with the error log
    // "Something wrong in MultiCamerasConfig" when the number is outside
    // [1, the number of shares].
    float GetFarClipPlan(int number) const;

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(MultiCamerasConfig, CamerasNumber),
                          ENGINE_FIELD(MultiCamerasConfig, camerasFarClipPlans)};
    }
};

}  // namespace Game
