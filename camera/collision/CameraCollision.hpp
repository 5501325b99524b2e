#pragma once
#include <string_view>

#include "camera/collision/SimpleCollision.hpp"
#include "camera/collision/SphericalCollision.hpp"
#include "camera/collision/TargetCollision.hpp"
#include "camera/collision/VolumetricCollision.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Collider;
}

namespace Game {

class Config;
class MultiCamera;

// Keeps the camera out of walls. The camera modes ask it once per update how
// far behind the looked-at point the camera may stand and how much of the
// line from the target's head to that point is free. The view test (a ray, a
// sphere sweep or a cone of rays) is chosen by the "CollisionAlgorithm" of
// the collision configuration (CollisionConfig) beside it, whose current set
// is picked by name. Near the target it lowers the camera's near clip plane.
class CameraCollision : public engine::Behaviour {
    ENGINE_TYPE(CameraCollision)

    // Below this allowed distance the near clip plane drops to LowDistanceNearClipPlanes.
    static constexpr float DistanceToSwitchNearClipPlanes = 2.0f;
    static constexpr float LowDistanceNearClipPlanes = 0.07f;

    // On after wake-up; while off every query answers "free" with the wanted distance.
    bool Enabled = false;

    // The service that woke last while it lives; nullptr when there is none.
    static CameraCollision* Instance();

    // freeShare: how much (0..1) of the line from `head` to `lookAt` is free;
    // distance: how far behind the point of that share on the line the camera
    // may stand along -direction, at most `wantedDistance`.
    void ProcessCollision(float& freeShare, float& distance, engine::Vec3 lookAt, engine::Vec3 head,
                          engine::Vec3 direction, float wantedDistance);
    // The test named "Simple", "Spherical" or "Volumetric"; nullptr for any other name.
    ViewCollision* GetCollisionAlgorithm(std::string_view name);
    // Picks the collision configuration's set (a body's own, or "Default").
    void SetCollisionConfig(std::string_view setName);
    void Enable(bool enable) { Enabled = enable; }

    float GetRaycastTolerance() const;
    float GetClipSpeed() const;
    float GetTargetClipSpeed() const;
    float GetReturnSpeed() const;
    float GetReturnTargetSpeed() const;
    float GetHeadOffset() const;
    // ViewCollision::GetCollisionClass with the configured tags.
    ViewCollision::CollisionClass GetCollisionClass(const engine::Collider& collider) const;

    Config* Configuration() const { return config.get(); }
    float StandardNearClipPlane() const { return standartNeapClipPlane; }

    void onWake() override;
    void onStart() override;
    void onDestroy() override;

private:
    static engine::Ref<CameraCollision> instance;

    MultiCamera* camera();
    float param(std::string_view key, float fallback) const;

    engine::Ref<MultiCamera> viewCamera;
    engine::Ref<Config> config;
    TargetCollision targetCollision;
    SimpleCollision simpleCollision;
    VolumetricCollision volumetricCollision;
    SphericalCollision sphericalCollision;
    float standartNeapClipPlane = 0.01f;
    float cameraNearClipPlanes = 0.01f;
    bool warnedUnknownAlgorithm = false;
};

}  // namespace Game
