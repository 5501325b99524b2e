#pragma once
#include "engine/math/Vec3.hpp"
#include "player/body/AttackState.hpp"

namespace Game::Character::CharacterController {

// What the locomotion driver is told to do in one step, copied whole into it.
struct Input {
    // Desired world move direction and speed (length up to 1).
    engine::Vec3 camMove;
    // Raw stick: x strafe, y forward, z 0.
    engine::Vec3 inputMove;
    // The world point the body faces and looks at.
    engine::Vec3 lookPos;
    bool crouch = false;
    bool jump = false;
    bool die = false;
    bool reset = false;
    bool smoothAimRotation = false;
    bool aimTurn = false;
    bool sprint = false;
    bool shootRope = false;
    bool fly = false;
    Game::AttackState AttackState;
};

}  // namespace Game::Character::CharacterController
