/*
 * Drives the per-frame rendering work and answers queries about cameras and the current render
 * system. Components add and remove themselves from three lists, and onRender walks these:
 * particles first, then trails, then the post-process chain of each camera by depth. Effects call
 * back into blit(), which draws no pixels here but appends a record labelled with the camera whose
 * chain is running. Screenshots are only queued by captureScreenshot() and are encoded and written
 * in onEndOfFrame, so they use the screen size and main camera as they are at that moment.
 */
#include "engine/render/RenderSystem.hpp"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Files.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ImageCodec.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"

namespace engine {

RenderSystem::RenderSystem(Engine& engine)
    : engine_(engine), quality_(engine.settings().qualityLevels), debug_(engine.time()) {
    // Room for a busy fight's effects (every pooled rocket's trail and
    // particles at once), so that one more in flight than ever before does
    // not grow the lists in the middle of play.
    particles_.reserve(256);
    trails_.reserve(128);
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::addCamera(Camera& camera) { cameras_.add(camera); }
void RenderSystem::removeCamera(Camera& camera) { cameras_.remove(camera); }
void RenderSystem::addParticleSystem(ParticleSystem& system) { particles_.add(system); }
void RenderSystem::removeParticleSystem(ParticleSystem& system) { particles_.remove(system); }
void RenderSystem::addTrail(TrailRenderer& trail) { trails_.add(trail); }
void RenderSystem::removeTrail(TrailRenderer& trail) { trails_.remove(trail); }

std::shared_ptr<Material> RenderSystem::defaultMaterial() {
    // Made on first use and then kept, so later callers get the same material object.
    if (!defaultMaterial_) {
        defaultMaterial_ = std::make_shared<Material>(shaders_.find("Standard"));
        defaultMaterial_->setName("Default-Material");
    }
    return defaultMaterial_;
}

Camera* RenderSystem::mainCamera() {
    // The first match in list order wins, whatever its depth; either the isMain flag or the
    // object's tag qualifies a camera.
    return cameras_.findFirst([](const Camera& camera) {
        return camera.isActiveAndEnabled() && (camera.isMain || camera.gameObject().tag() == "MainCamera");
    });
}

std::vector<Camera*> RenderSystem::cameras() {
    std::vector<Camera*> out;
    camerasByDepth(out);
    return out;
}

void RenderSystem::camerasByDepth(std::vector<Camera*>& out) {
    out.clear();
    cameras_.forEach([&out](Camera& camera) {
        if (camera.isActiveAndEnabled()) out.push_back(&camera);
    });
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer
    // (a frame has a handful of cameras).
    for (std::size_t i = 1; i < out.size(); ++i) {
        Camera* camera = out[i];
        std::size_t j = i;
        // The strict comparison keeps ties in list order. With depths 0, 2, 1 the last camera
        // moves past 2 and stops behind 0.
        for (; j > 0 && camera->depth < out[j - 1]->depth; --j) out[j] = out[j - 1];
        out[j] = camera;
    }
}

void RenderSystem::blit(const RenderTexture& source, RenderTexture* destination, const Material* material, int pass) {
    BlitRecord record;
    record.camera = blitCamera_;
    record.source = std::string(source.name());
    record.sourceWidth = source.width();
    record.sourceHeight = source.height();
    if (destination) {
        record.destination = std::string(destination->name());
        record.destinationWidth = destination->width();
        record.destinationHeight = destination->height();
    } else {
        record.destination = "Screen";
        record.destinationWidth = screen_.width();
        record.destinationHeight = screen_.height();
    }
    // A deep record: the material is copied because the caller may change its own before the
    // records are read.
    if (material) record.material = std::make_shared<const Material>(*material);
    record.pass = pass;
    blits_.push_back(std::move(record));
}

void RenderSystem::runPostProcess(Camera& camera) {
    std::vector<PostProcessEffect*> effects;
    for (PostProcessEffect* e : camera.gameObject().getAll<PostProcessEffect>())
        if (e->isActiveAndEnabled()) effects.push_back(e);
    // Leaving here means a camera without enabled effects allocates no images and adds no blit
    // records.
    if (effects.empty()) return;

    const std::string cameraName(camera.gameObject().name());
    // The images of the chain: what the camera drew, one between each pair of
    // effects, and the final target.
    std::vector<std::unique_ptr<RenderTexture>> images;
    // A render texture side is at least 1, so the camera's pixel size is raised to match.
    const int w = std::max(camera.pixelWidth(), 1), h = std::max(camera.pixelHeight(), 1);
    images.push_back(std::make_unique<RenderTexture>(w, h));
    images.back()->setName(cameraName + " image");
    // Starts at 1 because the first image is already in the list. Three effects give images 0, 1
    // and 2, and the last effect writes to the final target instead.
    for (std::size_t i = 1; i < effects.size(); ++i) {
        images.push_back(std::make_unique<RenderTexture>(w, h));
        images.back()->setName(cameraName + " effect " + std::to_string(i));
    }
    RenderTexture* finalTarget = camera.targetTexture.get();
    std::unique_ptr<RenderTexture> screenImage;
    if (!finalTarget) {
        screenImage = std::make_unique<RenderTexture>(screen_.width(), screen_.height());
        screenImage->setName("Screen");
        finalTarget = screenImage.get();
    }

    // blit() copies this name into its records; it is cleared after the loop so that later blits
    // carry no camera.
    blitCamera_ = cameraName;
    for (std::size_t i = 0; i < effects.size(); ++i) {
        RenderTexture& source = *images[i];
        RenderTexture& destination = i + 1 < effects.size() ? *images[i + 1] : *finalTarget;
        // Caught per effect, so one that throws does not stop the rest: the next still runs with
        // its own source image.
        try {
            effects[i]->onPostProcess(source, destination);
        } catch (const std::exception& e) {
            log::exception(e, effects[i]);
        }
    }
    blitCamera_.clear();
}

void RenderSystem::onRender(Engine& engine) {
    // Cleared at the start rather than the end, so the records stay readable until the next render
    // pass.
    blits_.clear();
    const float scaled = engine.time().delta();
    const float unscaled = engine.time().unscaledDelta();
    particles_.forEach([&](ParticleSystem& system) {
        if (system.isActiveAndEnabled()) system.advance(system.main.useUnscaledTime ? unscaled : scaled);
    });
    const float now = engine.time().now();
    trails_.forEach([now, scaled](TrailRenderer& trail) {
        if (trail.isActiveAndEnabled()) trail.record(now, scaled);
    });
    // The order is fixed before any effect runs, so a depth changed by an effect counts from the
    // next pass.
    camerasByDepth(renderOrder_);
    for (Camera* camera : renderOrder_) runPostProcess(*camera);
    debug_.prune();
}

bool RenderSystem::captureScreenshot(std::string_view path, int superSize) {
    std::string shortPath(path);
    const std::filesystem::path given(shortPath);
    if (given.is_absolute()) {
        const std::filesystem::path root = engine_.files().persistentDataPath();
        // Normalizing first resolves ".." inside the path: with root /data, "/data/a/../b.png"
        // becomes "b.png", while "/data/../b.png" becomes "../b.png" and is refused below.
        const std::filesystem::path relative = given.lexically_normal().lexically_relative(root);
        const std::string text = relative.generic_string();
        // Empty means no relative path exists, for example on another drive; "." is the folder
        // itself.
        if (relative.empty() || text == "." || text.rfind("..", 0) == 0) {
            log::error("Screenshot: the path \"" + shortPath + "\" lies outside the persistent data folder.");
            return false;
        }
        shortPath = text;
    }
    if (shortPath.empty() || shortPath.back() == '/') {
        log::error("Screenshot: the path \"" + shortPath + "\" does not name a file.");
        return false;
    }
    if (!engine_.files().fullPath(shortPath)) return false;  // refused and logged by Files
    // Only a validated path is queued, and the scale is at least 1, so the writer need not check
    // either again.
    screenshots_.push_back({std::move(shortPath), std::max(superSize, 1)});
    return true;
}

void RenderSystem::writeScreenshot(Engine& engine, const PendingScreenshot& shot) {
    // Widened to 64 bits before multiplying, so a large superSize cannot overflow int.
    const std::int64_t w = std::int64_t(screen_.width()) * shot.superSize;
    const std::int64_t h = std::int64_t(screen_.height()) * shot.superSize;
    // The sides are tested first, so the product is only formed from sides already within the
    // limit.
    if (w > image::kMaxImageSide || h > image::kMaxImageSide || w * h > image::kMaxImagePixels) {
        log::error("Screenshot: " + std::to_string(w) + " x " + std::to_string(h) +
                   " pixels is too large; nothing was written to \"" + shot.shortPath + "\".");
        return;
    }
    const Camera* camera = mainCamera();
    const Color background = camera ? camera->backgroundColor : Color::black();
    auto channel = [](float c) -> std::uint8_t {
        // Written as a negated comparison so that NaN also becomes 0; together with the next test
        // it keeps the cast within 0 to 255.
        if (!(c > 0.0f)) return 0;
        if (c >= 1.0f) return 255;
        // Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
        return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
    };
    const std::uint8_t rgb[3] = {channel(background.r), channel(background.g), channel(background.b)};
    // Three bytes per pixel, row after row without padding, matching the channel count given to
    // the encoder.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h) * 3);
    for (std::size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = rgb[0];
        pixels[i + 1] = rgb[1];
        pixels[i + 2] = rgb[2];
    }
    const std::vector<std::uint8_t> png = image::encodePng(static_cast<int>(w), static_cast<int>(h), 3, pixels);
    if (png.empty()) {
        log::error("Screenshot: the image could not be encoded; nothing was written to \"" + shot.shortPath + "\".");
        return;
    }
    engine.files().writeBytes(shot.shortPath, png);
}

void RenderSystem::onEndOfFrame(Engine& engine) {
    std::vector<PendingScreenshot> shots;
    // Emptying the queue before writing means each request is tried once, even if it fails, and
    // one made meanwhile waits for the next end of frame.
    shots.swap(screenshots_);
    for (const PendingScreenshot& shot : shots) writeScreenshot(engine, shot);
}

RenderSystem* renderOrNull() {
    // Asked for by every debug line drawn: the search of the modules is made
    // again only when the engine or its modules change.
    struct Found {
        std::uint64_t stamp = 0;
        RenderSystem* system = nullptr;
    };
    // Each thread has its own cache, so reading and refilling it needs no lock.
    thread_local Found found;
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    // The stamp tells whether the cached pointer still belongs to this engine's modules. A null
    // result is cached too, so an engine without a render system is not searched on each call.
    if (found.stamp != engine->modulesStamp()) found = {engine->modulesStamp(), engine->module<RenderSystem>()};
    return found.system;
}

RenderSystem& render() {
    RenderSystem* system = renderOrNull();
    if (!system) throw Error("RenderSystem is not initialized");
    return *system;
}

Screen& screen() { return render().screen(); }

}  // namespace engine
