/*
 * Moves the camera along its line to the explosion by a spring's displacement, and shakes its
 * rotation. OnPlay fixes that line and sets up the spring, so position must be set before Play.
 * OnUpdate steps the spring before reading its distance.
 */
#include "camera/effects/ExplosionCFX.hpp"

#include "camera/manager/MultiCamera.hpp"
#include "engine/scene/Transform.hpp"

ENGINE_REGISTER_TYPE(Game::ExplosionCFX, "Game.ExplosionCFX", Game::CameraEffect) {}

namespace Game {

void ExplosionCFX::Init() {
    CameraEffect::Init();
    posSpring = Game::Spring{};
}

void ExplosionCFX::OnPlay() {
    posSpring.Setup(Mass, Distance, Strength, Damping);
    v0 = {};
    if (MultiCamera* camera = viewCamera.get()) {
        const engine::Vec3 away = position - camera->transform().position();
        // Nearer than 1e-5 there is no usable direction; a zero vector leaves only the shake.
        v0 = away.magnitude() < 1e-5f ? engine::Vec3{} : away.normalized();
    }
    diff = {};
}

void ExplosionCFX::OnUpdate() {
    posSpring.Calculate(deltaTime());
    const float x = posSpring.distance;
    float k = 1.0f;
    if (fadeState != FadeState::Full) {
        const float w = FadeWeight();
        k = w * x;
        size = Size * w;
    }
    shakeRotation(diff, size, Speed);
    if (MultiCamera* camera = viewCamera.get()) camera->transform().translate(v0 * (k * x), engine::Space::World);
}

}  // namespace Game
