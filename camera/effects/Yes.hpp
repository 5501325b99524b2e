#pragma once
#include "camera/effects/No.hpp"

namespace Game {

// A nod: as the head shake, but the camera's pitch swings.
class Yes : public No {
    ENGINE_TYPE(Yes)

    void OnUpdate() override;
};

}  // namespace Game
