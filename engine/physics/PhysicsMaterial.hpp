#pragma once
#include "engine/core/ProjectSettings.hpp"

namespace engine {

// Surface values of a collider: how much it grips and how much it bounces.
// Colliders share a material through a shared_ptr; a collider without one
// uses the world's default (from the project settings). Edits show in the
// next physics step, on new and existing contacts alike.
//
// The solver has one friction coefficient per contact: the dynamic friction
// is used for it (static friction is kept for game code that reads it).
struct PhysicsMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;  // 0 no bounce, 1 keeps the approach speed
    PhysicsCombine frictionCombine = PhysicsCombine::Average;
    PhysicsCombine bounceCombine = PhysicsCombine::Average;

    static PhysicsMaterial fromSettings(const PhysicsMaterialSettings& settings);
};

// Combines the values of two touching materials. The mode of higher
// priority wins (Average < Minimum < Multiply < Maximum).
float combineMaterialValues(float a, PhysicsCombine modeA, float b, PhysicsCombine modeB);

}  // namespace engine
