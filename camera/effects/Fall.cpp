/*
 * Lowers the camera by a spring's displacement, capped by landing speed and scaled by the fade
 * weight. OnPlay rearms the spring and the count of pushes; OnUpdate applies a push before
 * stepping the spring, so it acts in the same frame.
 */
#include "camera/effects/Fall.hpp"

#include <algorithm>

#include "camera/manager/MultiCamera.hpp"
#include "engine/scene/Transform.hpp"

ENGINE_REGISTER_TYPE(Game::Fall, "Game.Fall", Game::CameraEffect) {}

namespace Game {

void Fall::Init() {
    CameraEffect::Init();
    spring.Setup(Mass, Distance, Strength, Damping);
}

void Fall::OnPlay() {
    spring.Setup(Mass, Distance, Strength, Damping);
    frameCounter = ForceFrames;
}

void Fall::OnUpdate() {
    if (frameCounter > 0) {
        spring.AddForce(Force);
        --frameCounter;
    }
    spring.Calculate(deltaTime());
    // A speed of 5 gives a share of 0.5 and a cap of 1 unit; negative speeds give 0.
    const float share = std::min(ImpactVelocity / 10.0f, 1.0f);
    DistanceMax = share < 0.0f ? 0.0f : 2.0f * share;
    const float dip = FadeWeight() * std::min(spring.distance, DistanceMax);
    if (MultiCamera* camera = viewCamera.get())
        camera->transform().translate(engine::Vec3::down() * dip, engine::Space::World);
}

}  // namespace Game
