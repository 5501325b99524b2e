#pragma once

namespace Game::Character::CharacterController::Enums {

// The locomotion driver's movement state.
enum class AnimState : int {
    Move = 0,     // walking and running, on the ground or in water; falling after a jump
    MoveAim = 1,  // moving while aiming
    Crouch = 2,
    Death = 3,     // left only on a reset input
    Obstacle = 4,  // climbing over a low or medium obstacle
    Jump = 5,      // rising after a jump
    WallClimb = 6,
    GetInOutVehicle = 7,  // never entered by the driver itself
    Fly = 8,              // super flight
    FlyAim = 9,
};

}  // namespace Game::Character::CharacterController::Enums
