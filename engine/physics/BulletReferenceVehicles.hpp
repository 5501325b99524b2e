#pragma once
// Cars built straight on Bullet as btRaycastVehicles, without this layer's
// components, sync or callbacks: the floor that a driven car of the game is
// measured against in the benchmarks. Every car has the same chassis box,
// mass, four wheels and suspension, on a flat two-triangle ground at y = 0.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/math/Vec3.hpp"

namespace engine {

struct ReferenceVehicleLayout {
    float groundHalfSize = 100.0f;
    Vec3 chassisHalfExtents{1.0f, 0.5f, 2.0f};
    float chassisCentreY = 1.0f;  // the box's centre above the body's origin
    float mass = 1000.0f;
    // The wheel collider's figures: spring and damper per wheel (N/m, N·s/m).
    float spring = 35000.0f;
    float damper = 4500.0f;
    float suspensionDistance = 0.3f;
    float wheelRadius = 0.4f;
    float track = 1.6f;      // between the left and right wheels
    float wheelBase = 2.6f;  // between the front and rear wheels
    float wheelHeight = 0.5f;
    std::vector<Vec3> starts;  // one car at each point
};

class BulletReferenceVehicles {
public:
    explicit BulletReferenceVehicles(const ReferenceVehicleLayout& layout);
    ~BulletReferenceVehicles();
    BulletReferenceVehicles(const BulletReferenceVehicles&) = delete;
    BulletReferenceVehicles& operator=(const BulletReferenceVehicles&) = delete;

    // The same controls for every car: an engine force on each wheel while the
    // car is below the top speed, and the front wheels steered by degrees.
    void setControls(float engineForce, float topSpeedKmh, float steerDegrees);
    // The controls, then one Bullet step of dt.
    void step(float dt);
    std::size_t count() const;
    float speedKmh(std::size_t i) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
