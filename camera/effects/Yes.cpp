/*
 * Swings the camera's pitch by the value that swing returns.
 */
#include "camera/effects/Yes.hpp"

#include "camera/manager/MultiCamera.hpp"
#include "engine/scene/Transform.hpp"

ENGINE_REGISTER_TYPE(Game::Yes, "Game.Yes", Game::No) {}

namespace Game {

void Yes::OnUpdate() {
    const float d = swing();
    MultiCamera* camera = viewCamera.get();
    if (!camera) return;
    engine::Transform& t = camera->transform();
    engine::Vec3 angles = t.eulerAngles();
    // Takes out the last swing before adding the new one: pitch 10 with diff 2 and d 3 becomes 11.
    angles.x = angles.x - diff + d;
    t.setEulerAngles(angles);
    diff = d;
}

}  // namespace Game
