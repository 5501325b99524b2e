/*
 * Turns a 3D reel step by step while it spins and sets its final pose from the target symbol.
 */
#include "minigames/slot/ReelRotation.hpp"

#include "engine/math/Quat.hpp"
#include "engine/scene/Transform.hpp"

ENGINE_REGISTER_TYPE(Game::ReelRotation, "Game.ReelRotation", Game::SlotReel) {}

namespace Game {

void ReelRotation::Spin(float dt) {
    transform().rotate(engine::Vec3{0.0f, 1.0f, 0.0f}, static_cast<float>(rotationSpeed) * dt);
}

// Sets an absolute rotation, so the angle gathered while spinning is dropped. A target id of 90
// gives (90, 0, -90); no target counts as id 0.
void ReelRotation::ShowTarget() {
    transform().setLocalRotation(
        engine::Quat::fromEuler(static_cast<float>(targetSlot ? targetSlot->GetId() : 0), 0.0f, -90.0f));
}

}  // namespace Game
