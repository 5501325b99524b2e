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
    // The first time: builds the sets in code and reads the file or resource;
    // later: back to what that gave (ResetToLoaded). Then "Default" is current.
    void LoadDefault() override;
    void onWake() override { LoadDefault(); }
};

}  // namespace Game
