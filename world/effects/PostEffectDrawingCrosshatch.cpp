/*
 * Draws the camera picture through a crosshatch material that is built on demand and dropped on
 * disabling. The width goes from the instance to the static ChangeWidth at start and is read back
 * on every update, so a change to the static reaches each running instance.
 */
#include "world/effects/PostEffectDrawingCrosshatch.hpp"

#include "engine/host/Engine.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/Shader.hpp"
#include "engine/time/Time.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::PostEffectDrawingCrosshatch, "Game.PostEffectDrawingCrosshatch", engine::PostProcessEffect) {}

// The material is left out, so a copy builds its own instead of sharing one whose values both
// would write.
PostEffectDrawingCrosshatch::PostEffectDrawingCrosshatch(const PostEffectDrawingCrosshatch& other)
    : engine::PostProcessEffect(other),
      ScShader(other.ScShader),
      timeX(other.timeX),
      screenResolution(other.screenResolution),
      Width(other.Width) {}

void PostEffectDrawingCrosshatch::onStart() {
    // The instance that starts last sets the width for all of them.
    ChangeWidth = Width;
    ScShader = engine::Shader::find(ShaderName);
    if (!engine::render().supportsImageEffects) setEnabled(false);
}

void PostEffectDrawingCrosshatch::onUpdate() { Width = ChangeWidth; }

void PostEffectDrawingCrosshatch::onDisable() { scMaterial.reset(); }

void PostEffectDrawingCrosshatch::onPostProcess(engine::RenderTexture& source, engine::RenderTexture& destination) {
    engine::RenderSystem& render = engine::render();
    // Without a shader the picture is still copied, so the destination gets the source unchanged.
    if (!ScShader) {
        render.blit(source, &destination);
        return;
    }
    timeX += engine::Engine::current().time().delta();
    if (timeX > 100.0f) timeX = 0.0f;
    if (!scMaterial) scMaterial = std::make_shared<engine::Material>(ScShader);
    scMaterial->setFloat("_TimeX", timeX);
    scMaterial->setFloat("_Distortion", Width);
    scMaterial->setVector("_ScreenResolution",
                          engine::Vec4{static_cast<float>(source.width()), static_cast<float>(source.height()), 0.0f, 0.0f});
    render.blit(source, &destination, scMaterial.get());
}

}  // namespace Game
