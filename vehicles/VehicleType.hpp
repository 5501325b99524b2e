#pragma once

namespace Game {

// The kinds of enterable vehicle. Stored and compared by number.
enum class VehicleType : int {
    None = -1,
    Car = 0,
    Any = 1,
    Motorbike = 2,
    Bicycle = 3,
    Tank = 4,
    Copter = 5,
    Boat = 6,
    Aircraft = 7,
    Mech = 8,
};

}  // namespace Game
