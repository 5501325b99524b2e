#pragma once
#include <variant>

#include "camera/input/InputType.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"

namespace Game::Character::Input {

// What an input holds: nothing yet, a button state, a 2D vector (Pan,
// Rotate, Move) or a position.
using InputValue = std::variant<std::monostate, bool, engine::Vec2, engine::Vec3>;

// One typed input of the hub. Valid only in the frame its preset wrote it;
// a record that is not Enabled is never written.
struct Input {
    bool Valid = false;
    InputType Type = InputType::Pan;
    InputValue Value;
    bool Enabled = false;
};

}  // namespace Game::Character::Input
