#pragma once
#include <string>

namespace Game {

// The on-screen control sets; each control panel registers under one.
enum class ControlsType : int {
    None = 0,
    Any = 1,
    Character = 2,
    OnFoot = 3,
    OnFly = 4,
    Car = 5,
    Tank = 6,
    Moto = 7,
    Bike = 8,
    Boat = 9,
    Copter = 10,
    Aircraft = 11,
    Mech = 12,
    CharacterIndoor = 13,
};

// The member's name ("Car"), or its number as text for a value outside the enumeration.
std::string ControlsTypeName(ControlsType type);

}  // namespace Game
