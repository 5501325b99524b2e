#pragma once
#include <memory>

#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Vec4.hpp"
#include "engine/render/PostProcessEffect.hpp"

namespace engine {
class Shader;
}

namespace Game {

// A crosshatch drawing style over the whole picture of its camera. One static
// width drives every instance.
class PostEffectDrawingCrosshatch : public engine::PostProcessEffect {
    ENGINE_TYPE(PostEffectDrawingCrosshatch)

public:
    static constexpr const char* ShaderName = "PostEffect/Drawing_Crosshatch";
    static inline float ChangeWidth = 0.0f;

    std::shared_ptr<engine::Shader> ScShader;
    // Seconds of running effect, kept in [0, 100].
    float timeX = 1.0f;
    engine::Vec4 screenResolution{};
    float Width = 2.0f;

    PostEffectDrawingCrosshatch() = default;
    PostEffectDrawingCrosshatch(const PostEffectDrawingCrosshatch& other);

    // Made from the shader on the first image after each enabling.
    engine::Material* material() const { return scMaterial.get(); }

    void onStart() override;
    void onUpdate() override;
    void onDisable() override;
    void onPostProcess(engine::RenderTexture& source, engine::RenderTexture& destination) override;

private:
    std::shared_ptr<engine::Material> scMaterial;
};

}  // namespace Game
