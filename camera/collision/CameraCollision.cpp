/*
 * Limits how far the camera may stand from its target, by running view tests against a
 * configuration held on the same object. Waking finds the configuration and hands it to the four
 * tests, and starting reads the standard near clip plane from it, so waking has to come first.
 * Each query then goes through two stages: the target test finds the free share of the
 * head-to-look-at line, and the view test named by the configuration measures the distance back
 * from that point. The resulting distance also picks the near clip plane.
 */
#include "camera/collision/CameraCollision.hpp"

#include <string>

#include "camera/config/CollisionConfig.hpp"
#include "camera/manager/CameraManager.hpp"
#include "camera/manager/MultiCamera.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/GameObject.hpp"

ENGINE_REGISTER_TYPE(Game::CameraCollision, "Game.CameraCollision", engine::Behaviour) {}

namespace Game {

engine::Ref<CameraCollision> CameraCollision::instance;

CameraCollision* CameraCollision::Instance() { return instance.get(); }

void CameraCollision::onWake() {
    instance = engine::Ref<CameraCollision>(this);
    Enabled = true;
    // The manager may not exist yet at this point; camera() looks again on later use.
    if (CameraManager* manager = CameraManager::Instance()) viewCamera = manager->ViewCamera;
    config = engine::Ref<Config>(get<CollisionConfig>());
    if (!config)
        engine::log::error("CameraCollision has no CollisionConfig beside it; nothing blocks the camera", this);
    // The tests keep plain pointers, null without a configuration, so ProcessCollision checks
    // config before it runs any of them.
    targetCollision.config = config.get();
    simpleCollision.config = config.get();
    volumetricCollision.config = config.get();
    sphericalCollision.config = config.get();
}

void CameraCollision::onStart() {
    standartNeapClipPlane = param("NearClipPlane", 0.01f);
    if (MultiCamera* view = camera()) view->SetnearClipPlane(standartNeapClipPlane);
    cameraNearClipPlanes = standartNeapClipPlane;
}

void CameraCollision::onDestroy() {
    // A newer instance may have taken over the slot, and destroying an older one must not clear
    // it.
    if (instance.get() == this) instance = nullptr;
}

MultiCamera* CameraCollision::camera() {
    if (!viewCamera)
        if (CameraManager* manager = CameraManager::Instance()) viewCamera = manager->ViewCamera;
    return viewCamera.get();
}

float CameraCollision::param(std::string_view key, float fallback) const {
    const Config* settings = config.get();
    // A key that is absent or not a float yields the fallback, as does a missing configuration.
    return settings && settings->IsFloat(key) ? settings->GetFloat(key) : fallback;
}

void CameraCollision::ProcessCollision(float& freeShare, float& distance, engine::Vec3 lookAt, engine::Vec3 head,
                                       engine::Vec3 direction, float wantedDistance) {
    if (Enabled && config) {
        freeShare = targetCollision.CalculateTarget(head, lookAt);
        // The name is looked up on every call, so a change of set takes effect at the next query.
        ViewCollision* test = GetCollisionAlgorithm(config->GetSelection("CollisionAlgorithm"));
        // A share of 0.25 puts the origin a quarter of the way from head to lookAt; 1 puts it on
        // lookAt.
        const engine::Vec3 origin = lookAt * freeShare + head * (1.0f - freeShare);
        if (test) {
            distance = test->Process(origin, direction, wantedDistance);
        } else {
            // A set naming no known test leaves the camera where the mode wants it.
            if (!warnedUnknownAlgorithm)
                engine::log::error(
                    "CameraCollision: \"CollisionAlgorithm\" names no view test; nothing blocks the camera", this);
            // Never reset, so the error is logged once per component and not on every update.
            warnedUnknownAlgorithm = true;
            distance = wantedDistance;
        }
    } else {
        freeShare = 1.0f;
        distance = wantedDistance;
    }
    // A distance of 1.9 selects 0.07, while exactly 2.0 keeps the standard plane.
    const float nearPlane =
        distance < DistanceToSwitchNearClipPlanes ? LowDistanceNearClipPlanes : standartNeapClipPlane;
    // The last plane is remembered so that the camera is touched only when the choice changes.
    if (nearPlane != cameraNearClipPlanes) {
        if (MultiCamera* view = camera()) view->SetnearClipPlane(nearPlane);
        cameraNearClipPlanes = nearPlane;
    }
}

ViewCollision* CameraCollision::GetCollisionAlgorithm(std::string_view name) {
    if (name == "Simple") return &simpleCollision;
    if (name == "Spherical") return &sphericalCollision;
    if (name == "Volumetric") return &volumetricCollision;
    return nullptr;
}

void CameraCollision::SetCollisionConfig(std::string_view setName) {
    // The standard near clip plane is read only in onStart, so switching sets leaves it as it was.
    if (Config* settings = config.get()) settings->SetCameraMode(setName);
}

float CameraCollision::GetRaycastTolerance() const { return param("RaycastTolerance", 0.5f); }
float CameraCollision::GetClipSpeed() const { return param("ClipSpeed", 0.05f); }
float CameraCollision::GetTargetClipSpeed() const { return param("TargetClipSpeed", 0.1f); }
float CameraCollision::GetReturnSpeed() const { return param("ReturnSpeed", 0.4f); }
float CameraCollision::GetReturnTargetSpeed() const { return param("ReturnTargetSpeed", 0.1f); }
float CameraCollision::GetHeadOffset() const { return param("HeadOffset", 1.6f); }

ViewCollision::CollisionClass CameraCollision::GetCollisionClass(const engine::Collider& collider) const {
    const Config* settings = config.get();
    return ViewCollision::GetCollisionClass(
        collider, settings ? settings->GetString("IgnoreCollisionTag") : "Player",
        settings ? settings->GetString("TransparentCollisionTag") : "CameraTransparent");
}

}  // namespace Game
