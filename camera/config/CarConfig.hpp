#pragma once
#include <string_view>

#include "camera/config/Config.hpp"

namespace Game {

// The sets of the vehicle chase camera, one per kind of vehicle (the vehicle names its set).
class CarConfig : public Config {
    ENGINE_TYPE(CarConfig)

    CarConfig() = default;
    CarConfig(const CarConfig&) = default;

    std::string_view ClassName() const override { return "CarConfig"; }
    // The first time: builds the sets in code and reads the file or resource;
    // later: back to what that gave (ResetToLoaded). Then "Default" is current.
    void LoadDefault() override;
    void onWake() override { LoadDefault(); }
};

}  // namespace Game
