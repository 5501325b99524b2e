/*
 * Moves the view camera along the world's vertical by the displacement of a spring, which OnPlay
 * loads from the effect's fields.
 */
#include "camera/effects/Stomp.hpp"

#include "camera/manager/MultiCamera.hpp"
#include "engine/scene/Transform.hpp"

ENGINE_REGISTER_TYPE(Game::Stomp, "Game.Stomp", Game::CameraEffect) {}

namespace Game {

void Stomp::Init() {
    CameraEffect::Init();
    spring = Game::Spring{};
}

void Stomp::OnPlay() { spring.Setup(Mass, Distance, Strength, Damping); }

void Stomp::OnUpdate() {
    // Stepped before the camera is looked up, so the spring advances even without one.
    spring.Calculate(deltaTime());
    const float x = spring.distance;
    const float k = fadeState == FadeState::Full ? 1.0f : FadeWeight() * x;
    if (MultiCamera* camera = viewCamera.get())
        camera->transform().translate(engine::Vec3::up() * (k * x), engine::Space::World);
}

}  // namespace Game
