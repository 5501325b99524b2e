#pragma once
#include <string_view>

#include "camera/config/Config.hpp"

namespace Game {

// The set of the camera that circles the dead hero.
class DeadConfig : public Config {
    ENGINE_TYPE(DeadConfig)

    DeadConfig() = default;
    DeadConfig(const DeadConfig&) = default;

    std::string_view ClassName() const override { return "DeadConfig"; }
    // Builds the sets in code, reads the file or resource, makes "Default" current.
    void LoadDefault() override;
    void onWake() override { LoadDefault(); }
};

}  // namespace Game
