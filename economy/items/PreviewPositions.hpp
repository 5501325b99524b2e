#pragma once

namespace Game {

// Where the shop's preview room puts its camera, its figure and a previewed
// item, by the kind of ware shown.
enum class PreviewCameraPositions : int {
    Counter = 0,
    Wardrobe = 1,
    Weaponry = 2,
    Garage = 3,
    WardrobeHead = 4,
    WardrobeLegs = 5,
    GarageRobot = 6,
    CounterHigh = 7,
};

enum class PreviewDummyPositions : int {
    None = 0,
    Wardrobe = 1,
    Weaponry = 2,
    Garage = 3,
};

enum class PreviewItemPositions : int {
    None = 0,
    Counter = 1,
    Garage = 2,
};

}  // namespace Game
