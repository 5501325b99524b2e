#pragma once

namespace Game::Character::Input {

// The typed inputs of the input hub, one record each.
enum class InputType : int {
    Pan = 0,
    Zoom = 1,
    Rotate = 2,
    Move = 3,
    Reset = 4,
    Aim = 5,
    Fire = 6,
    Crouch = 7,
    Walk = 8,
    Sprint = 9,
    Jump = 10,
    Die = 11,
    WaypointPos = 12,
    ShootRope = 13,
    MeleeArm = 14,
    MeleeFoot = 15,
    Fly = 16,
    Action = 17,
    InputLast = 18,  // the count marker; it has a record too
};

// Number of records the hub keeps: [0, kInputCount), InputLast included.
inline constexpr int kInputCount = static_cast<int>(InputType::InputLast) + 1;

// Groups of records switched on and off together.
enum class InputGroup : int {
    CameraMove = 0,  // Pan .. Aim (0 to 5)
    Character = 1,   // Fire .. Action (6 to 17)
    All = 2,         // every record
    None = 3,        // no record
};

// The input presets of the camera framework; the game uses ThirdPerson.
enum class InputPreset : int {
    ThirdPerson = 0,
    RTS = 1,
    RPG = 2,
    Orbit = 3,
    FPS = 4,
    Custom = 5,
};

}  // namespace Game::Character::Input
