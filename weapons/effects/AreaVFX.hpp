#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "weapons/effects/BaseFX.hpp"

namespace engine {
class GameObject;
class ParticleSystem;
class SphereCollider;
}  // namespace engine

namespace Game {

// An effect area's particles scaled to the area's radius: either the radius
// of a sample sphere collider (the area's trigger), followed every physics
// step, or a radius of its own that grows at GrowPerSecond from MinRadius
// (or MaxRadius) until it passes a limit. It counts as active from its start.
//
// Its start and stop are the plain timer's: they show and hide nothing.
class AreaVFX : public BaseFX {
    ENGINE_TYPE(AreaVFX)

    bool DebugLog_AreaVFX = false;
    // Objects carrying the particle systems to scale.
    std::vector<engine::Ref<engine::GameObject>> SceneObjects;
    // Scale per metre of radius on each axis; an axis of 0 keeps scale 1.
    engine::Vec3 ScaleMultiplier{1.0f, 1.0f, 1.0f};
    engine::Ref<engine::SphereCollider> SampleCollider;
    float MinRadius = 1.0f;
    float MaxRadius = 1.0f;
    float GrowPerSecond = 0.0f;
    bool StartFromMin = true;
    // The systems found on SceneObjects when the effect starts.
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    float defaultRadius = 0.0f;
    float currRadius = 0.0f;

    AreaVFX() { particleSystems.reserve(10); }
    AreaVFX(const AreaVFX&) = default;

    // Takes the start radius, collects the systems, applies the radius and
    // turns active.
    void onStart() override;
    // The timer's stop; then, still active, the radius follows the sample
    // collider or grows, and is applied.
    void onPhysicsStep() override;
    // Back to the start radius.
    void ActivateFX() override;
    void DeactivateFX() override { StopParticleSystems(); }
    void StopParticleSystems();
    void StopAndClearParticleSystems();

    void remapReferences(const engine::CloneMap& map) override;

private:
    void ApplyRadius(float radius);
};

}  // namespace Game
