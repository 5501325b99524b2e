/*
 * Presents a stack of cameras as a single one, with the view distance divided among them. Waking
 * picks the first camera as the main one, sizes the render textures of the others and starts in
 * single-camera use; SetMultiCamerasConfig then switches between one camera and several.
 * activeCamerasNumber and lastConfig carry that choice to SetCameraFarClipPlan. Clear flags,
 * background and view distance are read from the last active camera, while field of view and
 * orthographic settings come from the main one.
 */
#include "camera/manager/MultiCamera.hpp"

#include <cmath>
#include <memory>

#include "camera/manager/MultiCamerasConfig.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

ENGINE_REGISTER_TYPE(Game::MultiCamera, "Game.MultiCamera", engine::Behaviour) {}

namespace Game {

void MultiCamera::onWake() {
    if (stackCameras.empty()) {
        if (engine::Camera* own = get<engine::Camera>()) stackCameras.emplace_back(own);
        else engine::log::error("MultiCamera " + std::string(gameObject().name()) + " has no cameras", this);
    }
    // Set before SetDefaultCamera, which enables the camera it finds here; an empty stack leaves
    // it unset, and the getters then return fallback values.
    mainCamera = stackCameras.empty() ? engine::Ref<engine::Camera>() : stackCameras.front();
    SetUpTargetTextures();
    SetDefaultCamera();
}

void MultiCamera::remapReferences(const engine::CloneMap& map) {
    for (engine::Ref<engine::Camera>& camera : stackCameras) camera = map.map(camera);
    screen = map.map(screen);
    mainCamera = map.map(mainCamera);
}

// Clamped at both ends: a count of 0 gives the first camera, and a count of 5 in a stack of 2
// gives the second.
engine::Camera* MultiCamera::lastActiveCamera() const {
    if (stackCameras.empty()) return nullptr;
    const int last = activeCamerasNumber < 1 ? 0 : activeCamerasNumber - 1;
    const std::size_t index =
        static_cast<std::size_t>(last) < stackCameras.size() ? static_cast<std::size_t>(last) : stackCameras.size() - 1;
    return stackCameras[index].get();
}

// SetMultiCamerasConfig activates the backdrop for stacked use, so its active flag also tells
// whether its scale needs updating.
bool MultiCamera::screenShown() const {
    engine::GameObject* backdrop = screen.get();
    return backdrop && backdrop->activeSelf();
}

float MultiCamera::fieldOfView() const {
    const engine::Camera* main = mainCamera.get();
    return main ? main->fieldOfView : 60.0f;
}

float MultiCamera::nearClipPlane() const {
    const engine::Camera* last = lastActiveCamera();
    return last ? last->nearClipPlane : DefaultNearFarClipPlan;
}

void MultiCamera::SetnearClipPlane(float distance) {
    if (engine::Camera* main = mainCamera.get()) main->nearClipPlane = distance;
}

// The reach of the whole stack rather than of the main camera: SetCameraFarClipPlan adds the
// slices up, so the last active camera holds the total.
float MultiCamera::farClipPlane() const {
    const engine::Camera* last = lastActiveCamera();
    return last ? last->farClipPlane : 1000.0f;
}

engine::CameraClearFlags MultiCamera::clearFlags() const {
    const engine::Camera* last = lastActiveCamera();
    return last ? last->clearFlags : engine::CameraClearFlags::Skybox;
}

void MultiCamera::SetclearFlags(engine::CameraClearFlags flags) {
    if (engine::Camera* last = lastActiveCamera()) last->clearFlags = flags;
}

engine::Color MultiCamera::backgroundColor() const {
    const engine::Camera* last = lastActiveCamera();
    return last ? last->backgroundColor : engine::Color{};
}

void MultiCamera::SetbackgroundColor(engine::Color colour) {
    if (engine::Camera* last = lastActiveCamera()) last->backgroundColor = colour;
}

bool MultiCamera::orthographic() const {
    const engine::Camera* main = mainCamera.get();
    return main && main->orthographic;
}

void MultiCamera::Setorthographic(bool value) {
    if (engine::Camera* main = mainCamera.get()) main->orthographic = value;
}

float MultiCamera::orthographicSize() const {
    const engine::Camera* main = mainCamera.get();
    return main ? main->orthographicSize : 5.0f;
}

void MultiCamera::SetorthographicSize(float size) {
    if (engine::Camera* main = mainCamera.get()) main->orthographicSize = size;
}

std::array<engine::Plane, 6> MultiCamera::CalculateFrustumPlanes() const {
    const engine::Camera* main = mainCamera.get();
    return main ? main->calculateFrustumPlanes() : std::array<engine::Plane, 6>{};
}

engine::Ray MultiCamera::ScreenPointToRay(engine::Vec3 screenPoint) const {
    const engine::Camera* main = mainCamera.get();
    return main ? main->screenPointToRay(screenPoint) : engine::Ray{};
}

engine::Vec3 MultiCamera::WorldToScreenPoint(engine::Vec3 worldPoint) const {
    const engine::Camera* main = mainCamera.get();
    return main ? main->worldToScreenPoint(worldPoint) : engine::Vec3{};
}

void MultiCamera::scaleScreen(float depth, float angle) {
    engine::GameObject* backdrop = screen.get();
    if (!backdrop) return;
    // Height that a perspective view covers at this depth, so that the backdrop fills it; at an
    // aspect of 16:9 a height of 9 gives a width of 16.
    const float h = 2.0f * depth * std::tan(angle * ToHalfRadians);
    backdrop->transform().setLocalScale({h * aspectRatio, h, 1.0f});
}

void MultiCamera::SetFieldOfView(float angle) {
    for (int k = 0; k < activeCamerasNumber && k < static_cast<int>(stackCameras.size()); ++k)
        if (engine::Camera* camera = stackCameras[static_cast<std::size_t>(k)].get()) camera->fieldOfView = angle;
    if (screenShown()) scaleScreen(screen->transform().localPosition().z, angle);
}

void MultiCamera::SetCameraFarClipPlan(float distance) {
    engine::Camera* main = mainCamera.get();
    if (!main) return;
    const MultiCamerasConfig* config = lastConfig.get();
    // SetDefaultCamera leaves lastConfig in place, so the count has to be checked as well.
    if (activeCamerasNumber < 2 || !config) {
        main->farClipPlane = distance;
    } else {
        float sum = 0.0f;
        for (int k = 0; k < activeCamerasNumber && k < static_cast<int>(stackCameras.size()); ++k) {
            engine::Camera* camera = stackCameras[static_cast<std::size_t>(k)].get();
            if (!camera) continue;
            // A slice starts 3 units before the end of the previous one, so that the two overlap.
            // For a distance of 100 and shares of 0.2 and 0.8, the first camera ends at 20 and the
            // second covers 17 to 100.
            camera->nearClipPlane = sum - 3.0f;
            sum += config->GetFarClipPlan(k + 1) * distance;
            camera->farClipPlane = sum;
        }
        if (screenShown()) {
            const float mainFar = main->farClipPlane;
            // Half a unit inside the main camera's new far plane, which would otherwise clip the
            // backdrop.
            screen->transform().setLocalPosition({0.0f, ScreenVerticalOffset * mainFar, mainFar - 0.5f});
            scaleScreen(mainFar - 0.5f, main->fieldOfView);
        }
    }
    // Has to come after the loop, which gives the first camera a near plane of -3.
    main->nearClipPlane = DefaultNearFarClipPlan;
}

void MultiCamera::SetDefaultCamera() {
    for (std::size_t j = 1; j < stackCameras.size(); ++j)
        if (engine::Camera* extra = stackCameras[j].get()) extra->setEnabled(false);
    if (engine::Camera* main = mainCamera.get()) {
        main->setEnabled(true);
        main->clearFlags = engine::CameraClearFlags::Skybox;
    }
    activeCamerasNumber = 1;
    if (engine::GameObject* backdrop = screen.get()) backdrop->setActive(false);
}

void MultiCamera::SetMultiCamerasConfig(const MultiCamerasConfig* config) {
    if (!config) {
        engine::log::error("Trying set null as config", this);
        return;
    }
    engine::Camera* main = mainCamera.get();
    if (!main) return;
    // Read while the old count still applies: the getters look at the last active camera, which
    // changes with activeCamerasNumber, and the main camera's flags are overwritten just below.
    const float far = farClipPlane();
    const engine::CameraClearFlags flags = clearFlags();
    const engine::Color background = backgroundColor();

    const int count = config->CamerasNumber;
    const bool stacked = count > 1;
    main->clearFlags = stacked ? engine::CameraClearFlags::Depth : engine::CameraClearFlags::Skybox;
    if (engine::GameObject* backdrop = screen.get()) backdrop->setActive(stacked);
    for (std::size_t j = 1; j < stackCameras.size(); ++j) {
        engine::Camera* extra = stackCameras[j].get();
        if (!extra) continue;
        const int index = static_cast<int>(j);
        // With a count of 3, camera 1 gets Depth here, camera 2 is enabled and receives the saved
        // flags below, and further ones are turned off.
        if (index < count - 1) {
            extra->setEnabled(true);
            extra->clearFlags = engine::CameraClearFlags::Depth;
        } else {
            extra->setEnabled(index == count - 1);
        }
    }
    lastConfig = engine::Ref<MultiCamerasConfig>(const_cast<MultiCamerasConfig*>(config));
    const int stackSize = static_cast<int>(stackCameras.size());
    activeCamerasNumber = count < 1 ? 1 : (count > stackSize ? stackSize : count);
    if (activeCamerasNumber < 1) activeCamerasNumber = 1;
    // These go to the new last camera: from one camera to two, a Skybox flag moves from the main
    // camera to camera 1.
    SetclearFlags(flags);
    SetbackgroundColor(background);
    // Comes last because it divides the distance according to the new count and lastConfig.
    SetCameraFarClipPlan(far);
}

void MultiCamera::SetUpTargetTextures() {
    int width = 1920, height = 1080;
    if (engine::RenderSystem* render = engine::renderOrNull()) {
        width = render->screen().width();
        height = render->screen().height();
    }
    // Taken from the full screen size, before the loop shrinks width and height.
    aspectRatio = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    for (std::size_t j = 1; j < stackCameras.size(); ++j) {
        // Done ahead of the null check, so a missing camera does not change the sizes after it:
        // 1920 by 1080 gives 480 by 270, then 120 by 67.
        width /= 4;
        height /= 4;
        engine::Camera* extra = stackCameras[j].get();
        if (!extra) continue;
        const int w = width > 0 ? width : 1, h = height > 0 ? height : 1;
        if (!extra->targetTexture) {
            extra->targetTexture = std::make_shared<engine::RenderTexture>(w, h);
        } else {
            extra->targetTexture->setWidth(w);
            extra->targetTexture->setHeight(h);
        }
    }
}

// An empty stack fails the check, just as a single missing camera does.
bool MultiCamera::CheckCameras() const {
    if (stackCameras.empty()) return false;
    for (const engine::Ref<engine::Camera>& camera : stackCameras)
        if (!camera) return false;
    return true;
}

}  // namespace Game
