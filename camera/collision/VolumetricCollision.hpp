#pragma once
#include <array>
#include <vector>

#include "camera/collision/ViewCollision.hpp"
#include "engine/math/Vec3.hpp"

namespace Game {

// The cone view test: up to ten rays from a ring of radius ConeRadius.x
// around the looked-at point to a ring of radius ConeRadius.y around the
// camera, "ConeSegments" of them spread evenly about the view direction.
class VolumetricCollision : public ViewCollision {
public:
    static constexpr float offset = -0.5f;
    static constexpr int maxRays = 10;
    static constexpr std::size_t kHitsPerRay = 10;

    explicit VolumetricCollision(Config* config_ = nullptr);
    VolumetricCollision(const VolumetricCollision&) = default;
    VolumetricCollision& operator=(const VolumetricCollision&) = default;

    float Process(engine::Vec3 origin, engine::Vec3 direction, float wantedDistance) override;

    // The rays of the last test (start and direction, as cast).
    engine::Vec3 RayOrigin(int i) const { return rayOrigins[static_cast<std::size_t>(i)]; }
    engine::Vec3 RayDirection(int i) const { return rayDirections[static_cast<std::size_t>(i)]; }

private:
    std::vector<engine::RaycastHit> hits;
    std::array<engine::Vec3, maxRays> rayOrigins{};
    std::array<engine::Vec3, maxRays> rayDirections{};
    std::array<engine::RaycastHit, kHitsPerRay> currentHits{};
};

}  // namespace Game
