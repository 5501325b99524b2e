#pragma once
#include "camera/effects/CameraEffect.hpp"

namespace Game {

// The shake of a sprinting hero: the camera's rotation trembles by smooth
// noise of Speed, Size degrees at full weight.
class SprintShake : public CameraEffect {
    ENGINE_TYPE(SprintShake)

    float Size = 1.0f;
    float Speed = 10.0f;
    engine::Vec3 diff;
    float size = 0.0f;

    void OnPlay() override { diff = {}; }
    void OnUpdate() override;
};

}  // namespace Game
