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
    // Builds the sets in code, reads the file or resource, makes "Default" current.
    void LoadDefault() override;
    void onWake() override { LoadDefault(); }
};

}  // namespace Game
