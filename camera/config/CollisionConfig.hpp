#pragma once
#include <string_view>

#include "camera/config/Config.hpp"

namespace Game {

// The sets of the camera collision: "Default" and the transformer's.
class CollisionConfig : public Config {
    ENGINE_TYPE(CollisionConfig)

    CollisionConfig() = default;
    CollisionConfig(const CollisionConfig&) = default;

    std::string_view ClassName() const override { return "CollisionConfig"; }
    // The first time: builds the sets in code and reads the file or resource;
    // later: back to what that gave (ResetToLoaded). Then "Default" is current.
    void LoadDefault() override;
    void onWake() override { LoadDefault(); }
};

}  // namespace Game
