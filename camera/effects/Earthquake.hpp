#pragma once
#include "camera/effects/CameraEffect.hpp"

namespace Game {

// The ground shakes: the camera's rotation trembles by smooth
// noise of Speed, Size degrees at full weight.
class Earthquake : public CameraEffect {
    ENGINE_TYPE(Earthquake)

    float Size = 1.0f;
    float Speed = 10.0f;
    engine::Vec3 diff;
    float size = 0.0f;

    void OnPlay() override { diff = {}; }
    void OnUpdate() override;
};

}  // namespace Game
