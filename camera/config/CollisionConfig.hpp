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
    // Builds the sets in code, reads the file or resource, makes "Default" current.
    void LoadDefault() override;
    void onWake() override { LoadDefault(); }
};

}  // namespace Game
