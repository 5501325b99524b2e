#pragma once
#include "engine/core/Ref.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/scene/Behaviour.hpp"
#include "player/sensors/SurfaceStatePack.hpp"

namespace engine {
class Collider;
}

namespace Game {

// Tells a body whether it is in water. It sits on a child object of the body
// with a trigger collider and counts the water volumes (trigger colliders on
// the "Water" layer whose object's pivot lies at the surface) that collider
// overlaps, remembering the height of the last one entered. It never moves
// the body; its readers decide what to do.
//
// Wake (layer found, no water known) -> start -> Init by the owner -> one
// check per physics step; trigger events change the count at any time;
// Reset returns to the state after wake.
class WaterSensor : public engine::Behaviour, public engine::ContactListener {
    ENGINE_TYPE(WaterSensor)

    // The height that means no water is known.
    static constexpr float defaultSurfaceHeight = -1000.0f;
    // The number of the "Water" layer; -1 until the first sensor wakes.
    static inline int WaterLayerNumber = -1;

    bool DebugLog = false;
    // The sensor's own collider; taken from its object on wake when not set.
    engine::Ref<engine::Collider> sensorCollider;
    // World height of the last known water surface.
    float waterHeight = defaultSurfaceHeight;
    SurfaceStatePack currSurfaceStatePack;
    // Water triggers entered and not yet left, never below 0.
    int waterTriggersCount = 0;
    // The water trigger entered last; empty after leaving it.
    engine::Ref<engine::Collider> lastEnteredTrigger;
    bool gameIsStarted = false;

    WaterSensor() = default;
    WaterSensor(const WaterSensor&) = default;
    // The sensor collider of a copy is the copy's own.
    void remapReferences(const engine::CloneMap& map) override;

    bool InWater() const { return currSurfaceStatePack.InWater; }
    bool AboveWater() const { return currSurfaceStatePack.AboveWater; }
    float CurrWaterSurfaceHeight() const { return waterHeight; }

    void onWake() override;
    void onStart() override;
    void onEnable() override;
    // One check per physics step.
    void onPhysicsStep() override;

    // One check, when the owner sets the body up.
    virtual void Init();
    // Forgets all water: count 0, no last trigger, every flag false, no water height.
    virtual void Reset();
    // In water while the count is above 0; the other flags are left as they are.
    virtual void CheckSurface();

    // Counts a water trigger that enters (once while it stays the last one
    // entered) and takes its height; a leaving one lowers the count.
    void onTriggerBegin(engine::Collider& other) override;
    void onTriggerEnd(engine::Collider& other) override;

protected:
    bool IsWater(const engine::Collider& collider) const;
};

}  // namespace Game
