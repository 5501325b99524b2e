/*
 * Copies surface values from the project settings into a material, and reduces the values of two
 * touching surfaces to one number by ranking their combine modes and applying the higher-ranked
 * one.
 */
#include "engine/physics/PhysicsMaterial.hpp"

#include <algorithm>

namespace engine {

namespace {
int priority(PhysicsCombine mode) {
    switch (mode) {
        case PhysicsCombine::Average: return 0;
        case PhysicsCombine::Minimum: return 1;
        case PhysicsCombine::Multiply: return 2;
        case PhysicsCombine::Maximum: return 3;
    }
    return 0;
}
}  // namespace

PhysicsMaterial PhysicsMaterial::fromSettings(const PhysicsMaterialSettings& s) {
    PhysicsMaterial m;
    m.dynamicFriction = s.dynamicFriction;
    m.staticFriction = s.staticFriction;
    m.bounciness = s.bounciness;
    m.frictionCombine = s.frictionCombine;
    m.bounceCombine = s.bounceCombine;
    return m;
}

float combineMaterialValues(float a, PhysicsCombine modeA, float b, PhysicsCombine modeB) {
    // The ranks all differ, so a tie means equal modes and the order of the arguments does not
    // matter: 0.6 with Average against 0.2 with Minimum gives 0.2 either way.
    const PhysicsCombine mode = priority(modeA) >= priority(modeB) ? modeA : modeB;
    switch (mode) {
        case PhysicsCombine::Average: return (a + b) * 0.5f;
        case PhysicsCombine::Minimum: return std::min(a, b);
        case PhysicsCombine::Multiply: return a * b;
        case PhysicsCombine::Maximum: return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

}  // namespace engine
