#pragma once

namespace Game {

// Scales of a push (a blast, a kick) by the kind of body it pushes.
struct ForceMultipliers {
    float car = 2.0f;
    float motorcycle = 1.5f;
    float human = 5.0f;
    float ragdoll = 5.0f;
    // Pseudo-dynamic props and plain rigid bodies.
    float PDO = 1.5f;
    float hevyVehicle = 0.3f;
};

}  // namespace Game
