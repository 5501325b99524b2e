#pragma once
#include <vector>

#include "camera/manager/CameraManager.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

// Marks its object's colliders as invisible to the camera collision, in the
// listed camera modes (every mode when the list is empty). Vehicles carry it
// while someone drives them.
class IgnoreCollision : public engine::Behaviour {
    ENGINE_TYPE(IgnoreCollision)

    std::vector<CameraManager::Type> NeededCameraMods;

    // True when the list is empty or holds the camera manager's current mode's Type.
    bool IsWorkingForCurrentCamera() const;
};

}  // namespace Game
