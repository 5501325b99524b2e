#pragma once
#include <string_view>

#include "camera/config/Config.hpp"

namespace Game {

// The sets of the on-foot camera: "Default" and the sets the hero's state picks (crouching, aiming, sprinting, ragdoll, melee, wall climbing, the big bodies, super flight).
class ThirdPersonConfig : public Config {
    ENGINE_TYPE(ThirdPersonConfig)

    ThirdPersonConfig() = default;
    ThirdPersonConfig(const ThirdPersonConfig&) = default;

    std::string_view ClassName() const override { return "ThirdPersonConfig"; }
    // The first time: builds the sets in code and reads the file or resource;
    // later: back to what that gave (ResetToLoaded). Then "Default" is current.
    void LoadDefault() override;
    void onWake() override { LoadDefault(); }

    // The built-in sets (shared with ThirdPersonConfigBIG).
    static ConfigTypes::NamedTable<ParamSet> BuiltInSets();
};

}  // namespace Game
