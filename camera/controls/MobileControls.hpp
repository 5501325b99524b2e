#pragma once
#include "engine/scene/Behaviour.hpp"

namespace Game::Character::Input {

// The root of the camera framework's own touch-control layer, kept under the
// camera root as "MobileControls" and switched on by the input hub on a
// device. The game reads its on-screen controls through Controls instead,
// so the layer holds no controls of its own.
class MobileControls : public engine::Behaviour {
    ENGINE_TYPE(MobileControls)
};

}  // namespace Game::Character::Input
