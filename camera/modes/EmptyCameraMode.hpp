#pragma once
#include "camera/modes/CameraMode.hpp"

namespace Game {

// Holds the camera still, looking at the target as it was when the mode
// became current.
class EmptyCameraMode : public CameraMode {
    ENGINE_TYPE(EmptyCameraMode)

    CameraManager::Type Type() const override { return CameraManager::Type::None; }
    void Init() override;
};

}  // namespace Game
