#pragma once
#include "camera/modes/ThirdPersonCameraMode.hpp"

namespace Game {

// The on-foot camera of the big bodies: the third-person camera's algorithm
// under its own mode Type, tuned by ThirdPersonConfigBIG.
class ThirdPersonCameraModeBIG : public ThirdPersonCameraMode {
    ENGINE_TYPE(ThirdPersonCameraModeBIG)

    CameraManager::Type Type() const override { return CameraManager::Type::ThirdPersonBig; }

protected:
    Config* FindConfig() const override;
};

}  // namespace Game
