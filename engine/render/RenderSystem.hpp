#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/EngineModule.hpp"
#include "engine/render/ComponentList.hpp"
#include "engine/render/DebugDraw.hpp"
#include "engine/render/PostProcessEffect.hpp"
#include "engine/render/Primitive.hpp"
#include "engine/render/QualitySettings.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/Shader.hpp"

namespace engine {

class Camera;
class Engine;
class GameObject;
class Material;
class ParticleSystem;
class RenderTexture;
class TrailRenderer;

// The rendering model: it owns the screen, the quality presets, the scene's
// render settings (fog), the shader library, the debug draw list and the
// cameras, particle systems and trails that are enabled, and it takes the
// frame's turn for them.
//
// In the render pass (EngineModule::onRender) it advances particle systems
// (by the scaled delta, or the real one when a system asks for it), records
// trail points, runs every camera's post-process effects (recording each
// blit) and drops expired debug primitives. At the end of the frame it writes
// the screenshots asked for during the frame.
class RenderSystem : public EngineModule {
public:
    // Takes the quality presets from the engine's project settings. The
    // system lives as long as the engine that owns it.
    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;

    Screen& screen() { return screen_; }
    QualitySettings& quality() { return quality_; }
    RenderSettings& renderSettings() { return renderSettings_; }
    ShaderLibrary& shaders() { return shaders_; }
    DebugDraw& debug() { return debug_; }
    // Whether the device runs full-screen effects (true unless set).
    bool supportsImageEffects = true;

    // The material built-in primitives get ("Standard", white).
    std::shared_ptr<Material> defaultMaterial();
    // Called for every object createPrimitive makes, after its mesh and
    // renderer are in place; physics sets it to add the matching collider
    // (rendering itself knows no colliders). Empty by default.
    std::function<void(GameObject&, PrimitiveType)> onPrimitiveCreated;

    // --- cameras ---
    // See Camera::main. nullptr when there is none.
    Camera* mainCamera();
    // Enabled cameras on active objects, by depth, ties in enabling order.
    std::vector<Camera*> cameras();
    // The same into `out` (cleared first), allocating nothing once it is big enough.
    void camerasByDepth(std::vector<Camera*>& out);
    // Whether `pred(const Camera&)` holds for an enabled camera on an active
    // object; allocates nothing.
    template <class P>
    bool anyCamera(P&& pred) {
        return cameras_.findFirst([&](const auto& c) { return c.isActiveAndEnabled() && pred(c); }) != nullptr;
    }

    // --- blits ---
    // Draws `source` into `destination` (nullptr: the screen) through the
    // material (nullptr: a plain copy), and records it.
    void blit(const RenderTexture& source, RenderTexture* destination, const Material* material = nullptr,
              int pass = -1);
    // The blits of the latest render pass (and any made since), in order.
    const std::vector<BlitRecord>& blits() const { return blits_; }

    // --- screenshots ---
    // Asks for a PNG of the screen at superSize times its size (below 1 counts
    // as 1), written at the end of this frame, filled with the main camera's
    // background colour (opaque black without a main camera). `path` is
    // relative to the persistent data folder, or absolute inside it; any
    // other path is refused with an error log and false. The file is written
    // through Files (its folder must exist).
    bool captureScreenshot(std::string_view path, int superSize = 1);
    // Screenshots asked for and not yet written.
    std::size_t pendingScreenshots() const { return screenshots_.size(); }

    // --- membership, kept by the components themselves ---
    void addCamera(Camera& camera);
    void removeCamera(Camera& camera);
    void addParticleSystem(ParticleSystem& system);
    void removeParticleSystem(ParticleSystem& system);
    void addTrail(TrailRenderer& trail);
    void removeTrail(TrailRenderer& trail);

    void onRender(Engine& engine) override;
    void onEndOfFrame(Engine& engine) override;

private:
    struct PendingScreenshot {
        std::string shortPath;
        int superSize = 1;
    };
    void runPostProcess(Camera& camera);
    void writeScreenshot(Engine& engine, const PendingScreenshot& shot);

    Engine& engine_;
    Screen screen_;
    QualitySettings quality_;
    RenderSettings renderSettings_;
    ShaderLibrary shaders_;
    DebugDraw debug_;
    std::shared_ptr<Material> defaultMaterial_;
    ComponentList<Camera> cameras_;
    std::vector<Camera*> renderOrder_;  // the frame's cameras by depth, reused
    ComponentList<ParticleSystem> particles_;
    ComponentList<TrailRenderer> trails_;
    std::vector<BlitRecord> blits_;
    std::string blitCamera_;  // camera whose effects are running, for the records
    std::vector<PendingScreenshot> screenshots_;
};

// The current engine's render system; throws Error("RenderSystem is not
// initialized") when the engine has none.
RenderSystem& render();
// nullptr when there is no current engine or it has no render system.
RenderSystem* renderOrNull();
// The current render system's screen (same failure as render()).
Screen& screen();

}  // namespace engine
