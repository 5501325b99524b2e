#pragma once
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {

// A cloth simulation on a skinned mesh (a cape). Headless the cloth is not
// simulated; what the game controls is whether it runs (enabled) and its
// settings. Switching it off and on again restarts it from the skinned pose,
// which restarts() counts.
class Cloth : public Behaviour {
    ENGINE_TYPE(Cloth)
    Cloth() = default;
    Cloth(const Cloth& other)
        : Behaviour(other),
          useGravity(other.useGravity),
          damping(other.damping),
          stretchingStiffness(other.stretchingStiffness),
          bendingStiffness(other.bendingStiffness),
          externalAcceleration(other.externalAcceleration) {}

    bool useGravity = true;
    float damping = 0.0f;
    float stretchingStiffness = 1.0f;
    float bendingStiffness = 0.0f;
    Vec3 externalAcceleration;

    // How many times the simulation started from the skinned pose (each enable).
    int restarts() const { return restarts_; }

    void onEnable() override { ++restarts_; }

private:
    int restarts_ = 0;
};

}  // namespace engine
