#pragma once
#include <array>
#include <string_view>

#include "engine/math/Vec3.hpp"
#include "engine/physics/QueryTypes.hpp"

namespace Game {

class Config;

// How much of the line from the target's head to the looked-at point is
// free: the camera modes look at a point nearer the head when it is blocked.
class TargetCollision {
public:
    static constexpr std::string_view IgnoreCollisionTag = "IgnoreCollisionTag";
    static constexpr std::string_view TransparentCollisionTag = "TransparentCollisionTag";
    static constexpr std::string_view TargetSphereRadius = "TargetSphereRadius";
    static constexpr std::size_t kMaxHits = 10;

    explicit TargetCollision(Config* config_ = nullptr) : config(config_) {}

    Config* config = nullptr;

    // The free share, in [0, 1], of the way from `head` to `lookAt`: one ray
    // from the head towards the point, one unit plus "TargetSphereRadius"
    // long; the nearest blocking hit, less that radius, over the distance
    // between the two. 1 when nothing blocks.
    float CalculateTarget(engine::Vec3 head, engine::Vec3 lookAt);

private:
    std::array<engine::RaycastHit, kMaxHits> currentHits{};
};

}  // namespace Game
