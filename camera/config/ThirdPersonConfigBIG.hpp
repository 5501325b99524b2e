#pragma once
#include <string_view>

#include "camera/config/Config.hpp"

namespace Game {

// The sets of the on-foot camera of the big bodies: the same modes and values as ThirdPersonConfig.
class ThirdPersonConfigBIG : public Config {
    ENGINE_TYPE(ThirdPersonConfigBIG)

    ThirdPersonConfigBIG() = default;
    ThirdPersonConfigBIG(const ThirdPersonConfigBIG&) = default;

    std::string_view ClassName() const override { return "ThirdPersonConfigBIG"; }
    // The first time: builds the sets in code and reads the file or resource;
    // later: back to what that gave (ResetToLoaded). Then "Default" is current.
    void LoadDefault() override;
    void onWake() override { LoadDefault(); }
};

}  // namespace Game
