#pragma once
#include <array>
#include <span>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/physics/QueryTypes.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Collider;
}

namespace Game {

class BaseFX;
class HitEntity;

// A trigger volume that keeps track of the colliders of chosen layers inside
// it for a limited time (or, with no duration, while its object is enabled)
// and lets subclasses apply an effect to them.
//
// Inactive (trigger off) -> active (trigger on, the colliders already inside
// listed, the effect started) -> inactive after EffectDuration, on
// Deactivate, or, for an area whose duration is below 0.001 s, when its
// object is disabled.
class EffectArea : public engine::Behaviour, public engine::ContactListener {
    ENGINE_TYPE(EffectArea)

    // Colliders one overlap check lists, at most.
    static constexpr int MaxCheckedColliders = 100;

    bool DebugLog = false;
    // The area's volume; its own collider when not set. Made a trigger and
    // switched off when the area wakes.
    engine::Ref<engine::Collider> TriggerCollider;
    // Seconds an activation lasts; 0 never ends. Below 0.001 the area also
    // follows its object's enabling and disabling.
    float EffectDuration = 0.0f;
    engine::LayerMask AffectedLayers;
    // Optional; given EffectDuration, started on wake and with every
    // activation, stopped with every deactivation.
    engine::Ref<BaseFX> VisualEffects;
    // Colliders of the affected layers inside, in the order they came.
    std::vector<engine::Ref<engine::Collider>> affectedColliders;
    bool effectIsActive = false;
    // Never tracked.
    std::vector<engine::Ref<engine::Collider>> ignoreColliders;
    float activationTime = 0.0f;
    // Credited with what the area does.
    engine::Ref<HitEntity> areaInitiator;

    EffectArea() = default;
    EffectArea(const EffectArea&) = default;

    bool IsActive() const { return effectIsActive; }

    // Takes the trigger (made a trigger and switched off) and starts the
    // visual effect with the area's duration.
    void onWake() override;
    void onEnable() override;
    void onDisable() override;
    // Ends an activation whose duration has passed.
    void onPhysicsStep() override;

    // Nothing when already active: switches the trigger on, lists the
    // colliders already inside and starts the effect.
    virtual void Activate();
    // Records the initiator first.
    virtual void Activate(HitEntity* initiator);
    // Nothing when not active: switches the trigger off, forgets every
    // collider and stops the effect.
    virtual void Deactivate();
    virtual void StartEffect();
    virtual void StopEffect() {}
    void onTriggerBegin(engine::Collider& other) override;
    void onTriggerEnd(engine::Collider& other) override;
    // The colliders of AffectedLayers overlapping the sensor's shape (a
    // sphere of 1 m for other shapes or none). The span lives until the next
    // check.
    virtual std::span<const engine::Ref<engine::Collider>> CheckTrigger(engine::Collider* sensor);

    void SetIgnorable(std::span<engine::Collider* const> colliders);

    void remapReferences(const engine::CloneMap& map) override;

protected:
    static float Now();
    bool IsIgnored(const engine::Collider& c) const;
    bool IsListed(const engine::Collider& c) const;

private:
    std::array<engine::Ref<engine::Collider>, MaxCheckedColliders> checked;
};

}  // namespace Game
