#pragma once
#include "camera/effects/CameraEffect.hpp"

namespace Game {

// The recoil of a heavy shot: the view tips up to KickAngle degrees over
// KickTime seconds, then settles back over the rest of the effect.
class FireKick : public CameraEffect {
    ENGINE_TYPE(FireKick)

    float KickTime = 0.0f;
    // Set by the caller: the shot's kick power, degrees.
    float KickAngle = 0.0f;
    float diff = 0.0f;
    float kickTimeout = 0.0f;

    void OnPlay() override;
    void OnUpdate() override;
};

}  // namespace Game
