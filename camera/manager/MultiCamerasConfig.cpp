/*
 * Finds a camera's share of the far distance by a number counted from 1, so number 1 reads entry
 * 0.
 */
#include "camera/manager/MultiCamerasConfig.hpp"

#include "engine/core/Log.hpp"

namespace Game {

float MultiCamerasConfig::GetFarClipPlan(int number) const {
    if (number < 1 || number > static_cast<int>(camerasFarClipPlans.size())) {
        engine::log::error("Something wrong in MultiCamerasConfig", this);
        return 0.0f;
    }
    return camerasFarClipPlans[static_cast<std::size_t>(number - 1)];
}

}  // namespace Game
