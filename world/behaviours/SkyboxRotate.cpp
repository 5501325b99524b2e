/*
 * Computes the sky's angle afresh from the game time instead of adding to it, so skipped steps
 * cause no drift: 100 s gives 35 degrees.
 */
#include "world/behaviours/SkyboxRotate.hpp"

#include "engine/host/Engine.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/time/Time.hpp"

namespace Game {

void SkyboxRotate::onPhysicsStep() {
    engine::RenderSystem* render = engine::renderOrNull();
    if (!render) return;
    engine::Material* sky = render->renderSettings().skybox.get();
    if (!sky) return;
    sky->setFloat("_Rotation", engine::Engine::current().time().now() * kDegreesPerSecond);
}

}  // namespace Game
