#pragma once

namespace Game::Character::CharacterController::Enums {

// The stage of the locomotion driver's rope action.
enum class RopeShootState : int {
    FlyStarting = 0,   // shot at a wall, waiting for the pull
    DragStarting = 1,  // shot at a draggable object, waiting for the pull
    Flying = 2,        // being pulled to the wall
    Default = 3,       // idle: a shot may start
};

}  // namespace Game::Character::CharacterController::Enums
