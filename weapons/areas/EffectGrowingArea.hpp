#pragma once
#include "weapons/areas/EffectArea.hpp"

namespace engine {
class SphereCollider;
}

namespace Game {

// An effect area whose sphere grows (or shrinks) at a constant rate while it
// is active, from its start radius until it passes MinRadius or MaxRadius;
// the last step may carry it one step beyond the limit. Every activation
// starts again from the start radius.
class EffectGrowingArea : public EffectArea {
    ENGINE_TYPE(EffectGrowingArea)

    bool DebugLog_EGArea = false;
    float MinRadius = 1.0f;
    float MaxRadius = 1.0f;
    // Metres per second; negative shrinks.
    float GrowPerSecond = 0.0f;
    // Starts from MinRadius, else from MaxRadius.
    bool StartFromMin = true;
    float defaultRadius = 0.0f;
    float currRadius = 0.0f;
    // The trigger when it is a sphere.
    engine::Ref<engine::SphereCollider> sphereTriggerCollider;

    EffectGrowingArea() = default;
    EffectGrowingArea(const EffectGrowingArea&) = default;

    void onWake() override;
    void onPhysicsStep() override;
    void Activate() override;
    using EffectArea::Activate;
    // Sets the current radius and the sphere trigger's radius.
    void SetAreaRadius(float radius);

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
