#pragma once
#include <array>

#include "camera/collision/ViewCollision.hpp"

namespace Game {

// The single-ray view test: one ray from the looked-at point towards the
// camera, keeping "RaycastTolerance" in front of the nearest blocking hit.
class SimpleCollision : public ViewCollision {
public:
    // Hits kept per test, nearest first.
    static constexpr std::size_t kMaxHits = 40;

    using ViewCollision::ViewCollision;
    SimpleCollision(const SimpleCollision&) = default;
    SimpleCollision& operator=(const SimpleCollision&) = default;

    float Process(engine::Vec3 origin, engine::Vec3 direction, float wantedDistance) override;

private:
    std::array<engine::RaycastHit, kMaxHits> hits{};
};

}  // namespace Game
