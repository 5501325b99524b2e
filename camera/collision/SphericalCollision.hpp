#pragma once
#include <array>

#include "camera/collision/ViewCollision.hpp"
#include "engine/core/Ref.hpp"

namespace Game {

// The sphere view test: a sphere of "SphereCastRadius" swept from just in
// front of the looked-at point towards the camera; when that start already
// overlaps something solid, a single ray from a little further forward.
class SphericalCollision : public ViewCollision {
public:
    static constexpr std::size_t kMaxHits = 40;
    static constexpr std::size_t kMaxOverlaps = 16;

    using ViewCollision::ViewCollision;
    SphericalCollision(const SphericalCollision&) = default;
    SphericalCollision& operator=(const SphericalCollision&) = default;

    float Process(engine::Vec3 origin, engine::Vec3 direction, float wantedDistance) override;

private:
    std::array<engine::RaycastHit, kMaxHits> hits{};
    std::array<engine::Ref<engine::Collider>, kMaxOverlaps> overlaps{};
};

}  // namespace Game
