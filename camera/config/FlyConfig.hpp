#pragma once
#include <string_view>

#include "camera/config/Config.hpp"

namespace Game {

// The sets of the super-flight camera: "Default" and "Glide".
class FlyConfig : public Config {
    ENGINE_TYPE(FlyConfig)

    FlyConfig() = default;
    FlyConfig(const FlyConfig&) = default;

    std::string_view ClassName() const override { return "FlyConfig"; }
    // The first time: builds the sets in code and reads the file or resource;
    // later: back to what that gave (ResetToLoaded). Then "Default" is current.
    void LoadDefault() override;
    void onWake() override { LoadDefault(); }
};

}  // namespace Game
