#pragma once
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// A symbol of the slot machine. Its id is its identity in comparisons and the
// reel position that shows it: a 3D reel's rotation angle in degrees, or the
// vertical offset of an on-screen reel's strip.
class Slot : public engine::Behaviour {
    ENGINE_TYPE(Slot)

    int id = 0;

    int GetId() const { return id; }
};

}  // namespace Game
