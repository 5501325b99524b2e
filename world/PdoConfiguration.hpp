#pragma once

namespace Game {

// The tuning of one class of pseudo-dynamic props (benches, bins, barriers).
//
// Here: the figures. The list of enabled props and the per-step speed limit
// that the props' manager enforces are still to come.
struct PdoConfiguration {
    // Mass of the body a prop gets when it turns physical, kg.
    float BodyMass = 190.0f;
    // Least collision impulse that turns a prop physical.
    float StayImpulse = 9000.0f;
    // Speed limit of a physical prop, m/s.
    float MaxVelocity = 75.0f;
};

}  // namespace Game
