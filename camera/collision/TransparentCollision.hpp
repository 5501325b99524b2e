#pragma once
#include "engine/scene/Behaviour.hpp"

namespace Game {

// Marks its object as see-through for the camera: it never pulls the camera
// in; instead it fades while it stands between the camera and the target.
class TransparentCollision : public engine::Behaviour {
    ENGINE_TYPE(TransparentCollision)
};

}  // namespace Game
