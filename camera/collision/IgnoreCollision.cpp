/*
 * Decides whether the ignore mark counts at the moment by looking for the camera manager's current
 * mode type among the listed ones.
 */
#include "camera/collision/IgnoreCollision.hpp"

#include <algorithm>

#include "camera/modes/CameraMode.hpp"

ENGINE_REGISTER_TYPE(Game::IgnoreCollision, "Game.IgnoreCollision", engine::Behaviour) {}

namespace Game {

bool IgnoreCollision::IsWorkingForCurrentCamera() const {
    if (NeededCameraMods.empty()) return true;
    const CameraManager* manager = CameraManager::Instance();
    const CameraMode* current = manager ? manager->GetCurrentCameraMode() : nullptr;
    // Without a current mode, a mark limited to certain modes has no effect.
    if (!current) return false;
    return std::find(NeededCameraMods.begin(), NeededCameraMods.end(), current->Type()) != NeededCameraMods.end();
}

}  // namespace Game
