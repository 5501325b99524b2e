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
    // Builds the sets in code, reads the file or resource, makes "Default" current.
    void LoadDefault() override;
    void onWake() override { LoadDefault(); }
};

}  // namespace Game
