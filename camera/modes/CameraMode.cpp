/*
 * Holds the state and per-frame work that the camera modes share. Init collects the camera, input
 * hub, collision service and target, and the helpers test these references before use, so a mode
 * without one of them falls back or does nothing. The looked-at point ties the parts together:
 * Init seeds it from the target, while the marker, the orthographic size and the position used
 * without a target read it. GameUpdate does the shared frame work and leaves the camera's position
 * alone.
 */
#include "camera/modes/CameraMode.hpp"

#include <algorithm>
#include <iterator>
#include <string_view>

#include <fmt/format.h>

#include "camera/collision/CameraCollision.hpp"
#include "camera/config/Config.hpp"
#include "camera/input/InputManager.hpp"
#include "camera/manager/MultiCamera.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"

ENGINE_REGISTER_TYPE(Game::CameraMode, "Game.CameraMode", engine::Behaviour) {}

namespace Game {

using Character::Input::InputType;

namespace {
// The head height used while crouching, whatever the configured offset.
constexpr float kCrouchHeadHeight = 1.2f;
// The head offset when there is no collision service to ask.
constexpr float kDefaultHeadOffset = 1.6f;
// The distance from the camera at which the target marker has its full size.
constexpr float kDummyFullSizeDistance = 70.0f;
}  // namespace

Config* CameraMode::Configuration() const { return config.get(); }

float CameraMode::deltaTime() { return engine::Engine::current().time().delta(); }

void CameraMode::SetTarget(engine::Transform* value) {
    // Written into a buffer on the stack, and only when the log takes it:
    // the target changes with every switch of mode.
    if (engine::log::enabled()) {
        fmt::memory_buffer text;
        fmt::format_to(std::back_inserter(text), "Set cam target: {} {}",
                       value ? value->gameObject().name() : std::string_view("null"), value ? "False" : "True");
        engine::log::info(std::string_view(text.data(), text.size()), this);
    }
    target = engine::Ref<engine::Transform>(value);
}

void CameraMode::SetCameraTarget(engine::Transform* value) {
    // The manager hands its target to the current mode and to every mode it
    // activates, so what the game asked to follow is what the camera follows.
    if (value && target.get() != value) SetTarget(value);
}

void CameraMode::SetCameraConfigMode(std::string_view mode) {
    if (Config* configuration = config.get()) configuration->SetCameraMode(mode);
}

void CameraMode::Init() {
    CameraManager* manager = CameraManager::Instance();
    ViewCamera = manager ? manager->ViewCamera : engine::Ref<MultiCamera>();
    InputManager = engine::Ref<Character::Input::InputManager>(&Character::Input::InputManager::Instance());
    // A target the mode already has wins over the manager's, which is used only to fill an empty
    // one.
    if (!target && manager) SetTarget(manager->CameraTarget.get());
    // Without a target the looked-at point and distance keep their earlier values.
    if (engine::Transform* followed = target.get()) {
        cameraTarget = followed->position();
        if (MultiCamera* camera = ViewCamera.get())
            targetDistance = engine::distance(camera->transform().position(), cameraTarget);
    }
    collision = engine::Ref<CameraCollision>(CameraCollision::Instance());
}

void CameraMode::GameUpdate() {
    engine::Engine& engine = engine::Engine::current();
    if (engine.input().getKeyDown(engine::KeyCode::O)) EnableOrthoCamera(!IsOrthoCamera());
    UpdateTargetDummy();
    if (Config* configuration = config.get()) {
        configuration->EnableLiveGUI(EnableLiveGUI);
        configuration->Step();
        // Runs after the O key, so a configuration that has "Orthographic" overrides a toggle made
        // in the same frame.
        if (configuration->IsBool("Orthographic")) EnableOrthoCamera(configuration->GetBool("Orthographic"));
    }
}

void CameraMode::EnableOrthoCamera(bool ortho) {
    MultiCamera* camera = ViewCamera.get();
    // Leaving early when the projection already matches makes this cheap to call per frame, but it
    // also fixes the size at the moment of switching: later changes of distance do not alter it.
    if (!camera || camera->orthographic() == ortho) return;
    // With the looked-at point 10 units away the size becomes 5.
    if (ortho) camera->SetorthographicSize(engine::distance(camera->transform().position(), cameraTarget) * 0.5f);
    camera->Setorthographic(ortho);
}

bool CameraMode::IsOrthoCamera() const {
    const MultiCamera* camera = ViewCamera.get();
    return camera && camera->orthographic();
}

void CameraMode::EnableCollision(bool enable) {
    if (CameraCollision* service = collision.get()) service->Enable(enable);
}

engine::Vec3 CameraMode::GetTargetHeadPos() const {
    const CameraCollision* service = collision.get();
    float head = service ? service->GetHeadOffset() : kDefaultHeadOffset;
    const Character::Input::InputManager* hub = InputManager.get();
    // Crouching replaces the head height outright, even when the collision service supplied one.
    if (hub && hub->GetInput(InputType::Crouch, false)) head = kCrouchHeadHeight;
    return targetPosition() + engine::Vec3::up() * head;
}

void CameraMode::UpdateTargetDummy() {
    engine::GameObject* dummy = targetDummy.get();
    if (!dummy) return;
    // The active state is set only when it differs, while position and scale below are refreshed
    // even for a hidden marker.
    if (dummy->activeSelf() != ShowTargetDummy) dummy->setActive(ShowTargetDummy);
    dummy->transform().setPosition(cameraTarget);
    const MultiCamera* camera = ViewCamera.get();
    const float distance = camera ? engine::distance(camera->transform().position(), cameraTarget) : 0.0f;
    // The scale grows with distance up to the cap, which keeps the marker from filling a near
    // view: 35 units gives 0.5, 70 and beyond give 1. Without a camera the distance is 0 and the
    // marker shrinks to nothing.
    const float scale = std::min(distance, kDummyFullSizeDistance) / kDummyFullSizeDistance;
    dummy->transform().setLocalScale({scale, scale, scale});
}

engine::Vec3 CameraMode::targetPosition() const {
    const engine::Transform* followed = target.get();
    return followed ? followed->position() : cameraTarget;
}

engine::Vec3 CameraMode::targetForward() const {
    if (const engine::Transform* followed = target.get()) return followed->forward();
    const MultiCamera* camera = ViewCamera.get();
    return camera ? camera->transform().forward() : engine::Vec3::forward();
}

void CameraMode::lookAtPoint(engine::Vec3 point) {
    MultiCamera* camera = ViewCamera.get();
    if (!camera) return;
    engine::Transform& t = camera->transform();
    // Compares squared lengths, so the limit is 0.00001 units. Closer than that there is no usable
    // direction to turn to, and the camera keeps its rotation.
    if ((point - t.position()).sqrMagnitude() > 1e-10f) t.lookAt(point);
}

void CameraMode::remapReferences(const engine::CloneMap& map) {
    // The camera, input hub and collision service are not mapped, because Init fetches them again.
    target = map.map(target);
    config = map.map(config);
    targetDummy = map.map(targetDummy);
}

}  // namespace Game
