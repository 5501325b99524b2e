#pragma once
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game::Character::Events {

// Marks an object of a camera test scene as a camera trigger zone; it has no
// behaviour of its own.
class CameraTrigger : public engine::Behaviour {
    ENGINE_TYPE(CameraTrigger)
};

}  // namespace Game::Character::Events
