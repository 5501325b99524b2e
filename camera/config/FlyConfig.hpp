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
    // Builds the sets in code, reads the file or resource, makes "Default" current.
    void LoadDefault() override;
    void onWake() override { LoadDefault(); }
};

}  // namespace Game
