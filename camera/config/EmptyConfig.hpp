#pragma once
#include <string_view>

#include "camera/config/Config.hpp"

namespace Game {

// The set of the camera mode that holds the camera still.
class EmptyConfig : public Config {
    ENGINE_TYPE(EmptyConfig)

    EmptyConfig() = default;
    EmptyConfig(const EmptyConfig&) = default;

    std::string_view ClassName() const override { return "EmptyConfig"; }
    // The first time: builds the sets in code and reads the file or resource;
    // later: back to what that gave (ResetToLoaded). Then "Default" is current.
    void LoadDefault() override;
    void onWake() override { LoadDefault(); }
};

}  // namespace Game
